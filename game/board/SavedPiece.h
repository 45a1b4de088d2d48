#pragma once
#include <nlohmann/json.hpp>
#include <utility>

#include "app/framework/VectorJsonConverter.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Math.h"

namespace zemora {

// One piece of the saved board: where it lay and its level.
struct SavedPiece {
  engine::Vector3 position;
  int level = 0;
  bool operator==(const SavedPiece&) const = default;
};

// Built aside: a vector that cannot be written must not leave half a record.
template <class Json>
void to_json(Json& out, const SavedPiece& piece) {
  Json doc = Json::object();
  doc["position"] = piece.position;
  doc["level"] = piece.level;
  out = std::move(doc);
}

// Missing members keep their defaults, as the records' default rules do.
template <class Json>
void from_json(const Json& in, SavedPiece& piece) {
  if (auto it = in.find("position"); it != in.end()) piece.position = it->template get<engine::Vector3>();
  if (auto it = in.find("level"); it != in.end()) piece.level = engine::NumberAs<int>(*it);
}

}  // namespace zemora

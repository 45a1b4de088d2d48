#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace zemora::ComponentExtensions {

// The T on the transform's object, added when it has none.
template <class T>
T* GetOrAddComponent(engine::Transform* transform) {
  engine::GameObject* go = transform->gameObject();
  if (auto* existing = go->GetComponent<T>()) return existing;
  return go->AddComponent<T>();
}

inline void SetActive(engine::Transform* transform, bool active) { transform->gameObject()->SetActive(active); }

}  // namespace zemora::ComponentExtensions

/*
 * Implements the lookups, hashes and setters behind the align tool's settings. The setters return
 * early when the value is unchanged, so their side effects follow only a real change. Range3
 * builds on Range, one per axis, for its bounds and its hash.
 */
#include "app/align/TransformAlignTool.h"

#include <cstring>

#include "engine/core/Random.h"

namespace QOR::TransformAlignTool {

std::int32_t FloatHash(float v) {
  if (v == 0.0f) v = 0.0f;
  std::uint32_t bits = 0;
  // Copying the bytes reads the float's bits without breaking the aliasing rules.
  std::memcpy(&bits, &v, sizeof bits);
  return static_cast<std::int32_t>(bits);
}

SignedAxis SignedAxis::From(Direction d) {
  switch (d) {
    case RIGHT:
      return {Axis::X, 1};
    case LEFT:
      return {Axis::X, -1};
    case UP:
      return {Axis::Y, 1};
    case DOWN:
      return {Axis::Y, -1};
    case FORWARD:
      return {Axis::Z, 1};
    case BACK:
      return {Axis::Z, -1};
  }
  // Reached only by a value outside the six enumerators; the result is then positive X.
  return {};
}

const std::vector<std::pair<engine::Vector3, SignedAxis>>& SignedAxis::_dictionary() {
  static const std::vector<std::pair<engine::Vector3, SignedAxis>> d = {
      {kRight, From(RIGHT)}, {kLeft, From(LEFT)},       {kUp, From(UP)},
      {kDown, From(DOWN)},   {kForward, From(FORWARD)}, {kBack, From(BACK)},
  };
  return d;
}

// The match is exact, so a vector that is slightly off unit length gives null. The pointer refers
// to the static table and is not the caller's to delete.
const SignedAxis* SignedAxis::FromVector(engine::Vector3 unit) {
  for (const auto& [v, axis] : _dictionary()) {
    if (v.x == unit.x && v.y == unit.y && v.z == unit.z) return &axis;
  }
  return nullptr;
}

// Raising the minimum of -1..1 to 3 gives 3..3.
void Range::set_min(float v) {
  if (v == _min) return;
  _min = v;
  if (_min > _max) _max = _min;
}

void Range::set_max(float v) {
  if (v == _max) return;
  _max = v;
  if (_max < _min) _min = _max;
}

float Range::randomValue() const {
  // The constructor can store reversed bounds, so they are swapped here when needed.
  return _min <= _max ? engine::Random::Range(_min, _max) : engine::Random::Range(_max, _min);
}

std::int32_t Range::GetHashCode() const {
  // Wrapping arithmetic, in unsigned to stay defined.
  const std::uint32_t h = static_cast<std::uint32_t>(FloatHash(_min)) * static_cast<std::uint32_t>(-1521134295) +
                          static_cast<std::uint32_t>(FloatHash(_max)) - 792446918u;
  return static_cast<std::int32_t>(h);
}

// Calling set_min and then set_max lets the later call win on a conflict: from -1..1, a minimum of
// 3 gives 3..3, and a maximum of 2 then gives 2..2.
void Range3::set_min(engine::Vector3 v) {
  if (x.min() != v.x) x.set_min(v.x);
  if (y.min() != v.y) y.set_min(v.y);
  if (z.min() != v.z) z.set_min(v.z);
}

void Range3::set_max(engine::Vector3 v) {
  if (x.max() != v.x) x.set_max(v.x);
  if (y.max() != v.y) y.set_max(v.y);
  if (z.max() != v.z) z.set_max(v.z);
}

std::int32_t Range3::GetHashCode() const {
  const std::uint32_t h = static_cast<std::uint32_t>(x.GetHashCode()) * static_cast<std::uint32_t>(-2087829359) +
                          static_cast<std::uint32_t>(y.GetHashCode()) * static_cast<std::uint32_t>(-1521134295) +
                          static_cast<std::uint32_t>(z.GetHashCode()) + 70778232u;
  return static_cast<std::int32_t>(h);
}

void ArrangeAxisSettings::set_switchB(bool v) {
  if (v == switchB_) return;
  switchB_ = v;
  // Turning the switch off leaves valueB as it is.
  if (v) valueB = 0;
}

void ArrangeSettings::set_sortOrder(SortOrder order) {
  // A new record already starts at POSITION, so setting POSITION on it returns here and resets no
  // index or count.
  if (order == sortOrder_) return;
  sortOrder_ = order;
  if (order != SortOrder::POSITION) return;
  x.axisIndex = 0;
  y.axisIndex = 1;
  z.axisIndex = 2;
  x.countA = y.countA = z.countA = 1;
}

void CircleSettings::set_centerMode(CenterMode mode) {
  if (mode == centerMode_) return;
  centerMode_ = mode;
  UpdateDerived();
}

void CircleSettings::set_centerTransform(engine::Transform* t) {
  if (centerTransform_.Get() == t) return;
  centerTransform_ = t;
  UpdateDerived();
}

}  // namespace QOR::TransformAlignTool

#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// The vocabulary of the align and distribute tool: axes and directions, value
// ranges for randomising, and the settings records with their defaults. The
// arranging operations themselves have no caller and are not here.
namespace QOR::TransformAlignTool {

enum class Axis { X, Y, Z };
enum class Bound { MIN, CENTER, MAX };
enum class AlignReference { LAST_SELECTED, FIRST_SELECTED, BIGGEST_OBJECT, SMALLEST_OBJECT, SELECTION, CANVAS };
enum class BoundsSource { BOUNDING_BOX, CENTER, PIVOT };
enum class SortOrder { SELECTION, POSITION, HIERARCHY };
enum class SpacingReference { BIGGEST_OBJECT_PER_GROUP, BIGGEST_OBJECT, CUSTOM };
enum class CenterMode { SELECTION_CENTER, TRANSFORM_POSITION, OBJECT_BOUNDS_CENTER, CUSTOM_POSITION };
enum class CircleShape { CIRCLE, CIRCULAR_SPIRAL, ELLIPSE, ELLIPTICAL_SPIRAL };
enum class IncrementMode { CONSTANT_DELTA, CURVE, OBJECT_SIZE };
enum class OrderMode { SELECTION_ORDER, HIERARCHY_ORDER };
enum class Space { Self, World };

inline constexpr engine::Vector3 kRight{1, 0, 0}, kLeft{-1, 0, 0}, kUp{0, 1, 0}, kDown{0, -1, 0}, kForward{0, 0, 1},
    kBack{0, 0, -1};

// The most negative and the most positive float on every axis.
inline constexpr engine::Vector3 lowestVector{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
inline constexpr engine::Vector3 highestVector{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};

// Equal floats hash equally: -0 is read as +0 before its bits are taken.
// Equality is IEEE (a NaN equals nothing, itself included).
std::int32_t FloatHash(float v);

class SignedAxis {
 public:
  enum Direction { RIGHT = 0, LEFT = 1, UP = 2, DOWN = 3, FORWARD = 4, BACK = 5 };

  SignedAxis() = default;
  SignedAxis(Axis axis, int sign) : _axis(axis), _sign(sign) {}
  static SignedAxis From(Direction d);
  // The six unit vectors to their directions.
  static const std::vector<std::pair<engine::Vector3, SignedAxis>>& _dictionary();
  static const SignedAxis* FromVector(engine::Vector3 unit);

  Axis axis() const { return _axis; }
  void set_axis(Axis a) { _axis = a; }
  int sign() const { return _sign; }
  void set_sign(int s) { _sign = s; }
  bool operator==(const SignedAxis& o) const { return _axis == o._axis && _sign == o._sign; }
  std::int32_t GetHashCode() const { return (static_cast<std::int32_t>(_axis) << 1) | (_sign <= 0 ? 1 : 0); }

 private:
  Axis _axis = Axis::X;
  int _sign = 1;
};

class Range {
 public:
  Range() = default;
  // Stored as given, even with min above max.
  Range(float min, float max) : _min(min), _max(max) {}

  float min() const { return _min; }
  float max() const { return _max; }
  // Keep min <= max by moving the other bound along.
  void set_min(float v);
  void set_max(float v);
  // Uniform, both ends included (either order of the bounds).
  float randomValue() const;

  bool operator==(const Range& o) const { return _min == o._min && _max == o._max; }
  std::int32_t GetHashCode() const;

 private:
  float _min = -1;
  float _max = 1;
};

class Range3 {
 public:
  Range3() = default;
  Range3(engine::Vector3 min, engine::Vector3 max) : x(min.x, max.x), y(min.y, max.y), z(min.z, max.z) {}

  Range x, y, z;

  engine::Vector3 min() const { return {x.min(), y.min(), z.min()}; }
  engine::Vector3 max() const { return {x.max(), y.max(), z.max()}; }
  void set_min(engine::Vector3 v);
  void set_max(engine::Vector3 v);
  engine::Vector3 randomVector() const { return {x.randomValue(), y.randomValue(), z.randomValue()}; }

  bool operator==(const Range3& o) const { return x == o.x && y == o.y && z == o.z; }
  std::int32_t GetHashCode() const;
};

struct Keyframe {
  float time = 0;
  float value = 0;
  bool operator==(const Keyframe&) const = default;
};
// An animation curve as its keyframes; the default is 0 from time 0 to 1.
struct AnimationCurve {
  std::vector<Keyframe> keys{{0, 0}, {1, 0}};
  bool operator==(const AnimationCurve&) const = default;
};

// A layer mask; all bits set selects every layer.
struct LayerMask {
  std::int32_t value = -1;
};

struct IncrementAxisSettings {
  float delta = 0;
  AnimationCurve curve;
  float valueA = 0;
  float valueB = 0;
  engine::Rect rect{0, 0, 1, 1};
  bool enabled = true;
};

struct IncrementSettings {
  OrderMode orderMode = OrderMode::HIERARCHY_ORDER;
  IncrementMode incrementMode = IncrementMode::CONSTANT_DELTA;
  IncrementAxisSettings x, y, z;
  engine::Vector3 delta() const { return {x.delta, y.delta, z.delta}; }
  void set_delta(engine::Vector3 d) {
    x.delta = d.x;
    y.delta = d.y;
    z.delta = d.z;
  }
};

class ArrangeAxisSettings {
 public:
  explicit ArrangeAxisSettings(int axisIndex) : axisIndex(axisIndex) {}

  bool enabled = true;
  int countA = 1;
  int axisIndex;
  int countB = 1;
  SpacingReference spacingReference = SpacingReference::BIGGEST_OBJECT;
  float valueA = 0;
  Bound alignment = Bound::CENTER;
  float valueB = 0;

  bool switchB() const { return switchB_; }
  // Turning it on clears valueB.
  void set_switchB(bool v);

 private:
  bool switchB_ = false;
};

class ArrangeSettings {
 public:
  ArrangeAxisSettings x{0}, y{1}, z{2};
  std::vector<Axis> axisOrder{Axis::X, Axis::Y, Axis::Z};
  BoundsSource boundsSource = BoundsSource::BOUNDING_BOX;
  AlignReference reference = AlignReference::SELECTION;

  SortOrder sortOrder() const { return sortOrder_; }
  // Switching to POSITION resets the axis indexes to 0, 1, 2 and each countA to 1.
  void set_sortOrder(SortOrder order);

 private:
  SortOrder sortOrder_ = SortOrder::POSITION;
};

struct StepAxisSettings {
  bool enabled = true;
  float value = 0.1f;
};
struct StepSettings {
  StepAxisSettings x, y, z;
};

struct RandomAxisSettings {
  bool enabled = true;
  Range range{-1, 1};
};
struct RandomizeSettings {
  RandomAxisSettings x, y, z;
  float value = 1;
};

struct SurfacePlacementSettings {
  Space space = Space::Self;
  engine::Vector3 directionA = kDown;
  bool switchA = true;
  engine::Vector3 directionB = kDown;
  float value = 0;
  LayerMask layers;
};

class CircleSettings {
 public:
  OrderMode orderMode = OrderMode::SELECTION_ORDER;
  engine::Vector3 customCenter{0, 0, 0};
  engine::Vector3 directionA = kForward;
  CircleShape shape = CircleShape::CIRCLE;
  engine::Vector2 sizeA{1, 1};
  engine::Vector2 sizeB{1, 1};
  float valueA = 0;
  float valueB = 360;
  bool switchA = false;
  engine::Vector3 directionB = kRight;
  engine::Vector3 directionC = kUp;
  bool switchB = true, switchC = true, switchD = true;
  bool switchE = false;
  float valueC = 0;

  CenterMode centerMode() const { return centerMode_; }
  void set_centerMode(CenterMode mode);
  engine::Transform* centerTransform() const { return centerTransform_.Get(); }
  void set_centerTransform(engine::Transform* t);
  // How many times the derived values were brought up to date.
  int derivedUpdates() const { return derived_updates_; }

 private:
  // The derived values belong to the arranging operations, which are not built.
  void UpdateDerived() { ++derived_updates_; }
  CenterMode centerMode_ = CenterMode::SELECTION_CENTER;
  engine::Handle<engine::Transform> centerTransform_;
  int derived_updates_ = 0;
};

}  // namespace QOR::TransformAlignTool

#pragma once
#include <utility>

#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "features/withdraw/WithdrawRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zemora {

// One condition row of an option card: its progress, texts and fill.
class ZEMORA_WithdrawItemCondition : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WithdrawItemCondition";
  const char* TypeName() const override { return kTypeName; }

  void Init(WithdrawCondition pair);
  // 1 when met, else 0; 0 and nothing changed before Init.
  int UpdateInfo();
  // (type, target - progress).
  std::pair<int, int> GetGap() const;

  // The progress of a condition type; 0 for a type with none.
  static int Progress(int type);
  // The row's description term with its target.
  static std::string Description(WithdrawCondition condition);

  bool initialised = false;
  WithdrawCondition condition;

 private:
  void Bind();
  engine::Handle<engine::Text> desc_;
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Image> fill_;
};

}  // namespace zemora

/*
 * Measures one withdraw condition and draws it as text and a fill. Init finds the row's widgets
 * and stores the condition; UpdateInfo then reads the current Progress, redraws and says whether
 * the target is met. Progress and Description are static and need no row.
 */
#include "features/withdraw/views/ZEMORA_WithdrawItemCondition.h"

#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/withdraw/WithdrawTexts.h"
#include "sdk/QORSDK.h"

namespace zemora {
namespace {

// Looks up a named child and returns its component, or null when the child or the component is
// missing.
template <class T>
T* Child(const engine::Component& owner, const char* name) {
  engine::Transform* t = owner.transform()->Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void ZEMORA_WithdrawItemCondition::Bind() {
  desc_ = Child<engine::Text>(*this, "TMP_ConditionDesc");
  text_ = Child<engine::Text>(*this, "Text_Condition");
  fill_ = Child<engine::Image>(*this, "Image_Fill");
}

void ZEMORA_WithdrawItemCondition::Init(WithdrawCondition pair) {
  Bind();
  condition = pair;
  initialised = true;
}

int ZEMORA_WithdrawItemCondition::Progress(int type) {
  switch (type) {
    case CashBalance:
      // The fraction is cut off, so a balance of 9.99 counts as 9 and does not meet a target of
      // 10.
      return static_cast<int>(GetCashBalance());
    case AdsWatched:
      return LocalData::GetTotalAdCount() + QOR::QORSDK::Instance().GetH5AdCount();
    case LoginDays: {
      auto user = QOR::QORSDK::Instance().GetUserInfo();
      return user ? user->ActiveDays : 0;
    }
    case Watermelons:
      return LocalData::GetWatermelonNumber();
    default:
      return 0;
  }
}

std::string ZEMORA_WithdrawItemCondition::Description(WithdrawCondition c) {
  std::string term;
  switch (c.type) {
    case CashBalance:
      term = LocalizedTerms::WithdrawCondition::Collect();
      break;
    case AdsWatched:
      term = LocalizedTerms::WithdrawCondition::Watch();
      break;
    case LoginDays:
      term = LocalizedTerms::WithdrawCondition::Login();
      break;
    case Watermelons: {
      term = LocalizedTerms::WithdrawCondition::Collect();
      // Both markers are eight characters long. The swap gives watermelons their own sprite in the
      // term they share with cash; a term without the marker stays as it is.
      if (auto at = term.find("sprite=0"); at != std::string::npos) term.replace(at, 8, "sprite=1");
      break;
    }
    default:
      return {};
  }
  return engine::Format(term, c.target);
}

int ZEMORA_WithdrawItemCondition::UpdateInfo() {
  if (!initialised) return 0;
  const int progress = Progress(condition.type);
  // The range check relies on the known types being consecutive. A type outside it leaves the
  // texts alone, and its progress is 0.
  const bool known = condition.type >= CashBalance && condition.type <= Watermelons;
  if (known) {
    // Cash is shown with its own formatted text, while the fill and the result use the whole
    // number.
    const std::string shown = condition.type == CashBalance ? GetCashBalanceText() : engine::Format("{0}", progress);
    if (auto* t = text_.Get()) t->set_text(engine::Format("{0}/{1}", shown, condition.target));
    if (auto* d = desc_.Get()) d->set_text(Description(condition));
  }
  if (auto* f = fill_.Get())
    f->set_fillAmount(condition.target > 0 ? static_cast<float>(progress) / condition.target : 0);
  return progress >= condition.target ? 1 : 0;
}

std::pair<int, int> ZEMORA_WithdrawItemCondition::GetGap() const {
  // Read afresh on each call. The gap turns negative past the target: progress 12 of 10 gives -2.
  return {condition.type, condition.target - Progress(condition.type)};
}

}  // namespace zemora

#include "features/withdraw/WithdrawPlaceholders.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace zemora::placeholder {
namespace {

void Once(bool& logged, const std::string& text) {
  if (logged) return;
  logged = true;
  engine::Log::Info("[placeholder] " + text);
}

}  // namespace

void OpenWheelView() {
  static bool logged = false;
  Once(logged, "ZEMORA_WheelView: the wheel would open now");
}

void ShowGuideTip(const engine::Component& target, const std::string& dialogText) {
  static bool logged = false;
  Once(logged, "guide tip over \"" + target.gameObject()->name() + "\"" +
                   (dialogText.empty() ? std::string() : ": " + dialogText));
}

}  // namespace zemora::placeholder

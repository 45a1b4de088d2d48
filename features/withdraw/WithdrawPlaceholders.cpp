#include "features/withdraw/WithdrawPlaceholders.h"

#include <string>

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

}  // namespace zemora::placeholder

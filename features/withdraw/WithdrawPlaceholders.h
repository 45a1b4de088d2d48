#pragma once
#include <string>

namespace engine {
class Component;
}

// Stand-ins for what the cash-out screens call that is not built yet; each
// logs once what it stands in for.
namespace zemora::placeholder {

// The lucky wheel view, opened after an option that asks for it.
void OpenWheelView();
// A tutorial guide tip over target with an optional dialog text.
void ShowGuideTip(const engine::Component& target, const std::string& dialogText);

}  // namespace zemora::placeholder

#pragma once

// Stand-ins for what the cash-out screens call that is not built yet; each
// logs once what it stands in for.
namespace zemora::placeholder {

// The lucky wheel view, opened after an option that asks for it.
void OpenWheelView();

}  // namespace zemora::placeholder

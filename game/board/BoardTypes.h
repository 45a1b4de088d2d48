#pragma once

namespace zemora {

// Registers the board's component classes for templates.
void RegisterBoardTypes();

}  // namespace zemora

#pragma once

namespace engine {

// Registers the UI component classes under the names templates use
// ("RectTransform", "Canvas", "Image", "Text" and "TextMeshProUGUI", ...).
void RegisterUiTypes();

}  // namespace engine

#pragma once
// Data-readable interface component types: RectTransform, Canvas, CanvasGroup, Image,
// TiledImage, Text, Slider, Toggle, ToggleGroup, Button.

namespace engine {

class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine

/*
 * Ties the concrete interface component types to the names by which data refers to them, in one
 * call on the registry the caller passes in.
 */
#include "platform/ui/register_ui.h"

#include "platform/data/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {

// Selectable is left out because its constructor is protected: it serves only as a base of the
// controls.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Image>("Image");
  registry.Register<TiledImage>("TiledImage");
  registry.Register<Text>("Text");
  registry.Register<Slider>("Slider");
  registry.Register<Toggle>("Toggle");
  registry.Register<ToggleGroup>("ToggleGroup");
  registry.Register<Button>("Button");
}

}  // namespace engine

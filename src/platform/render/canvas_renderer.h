#pragma once
// Draws the world's interface (UiSystem's draw list: canvases, then immediate-mode labels)
// through a UiBatch, and measures texts with the same glyphs for Gui::CalcSize.

#include "platform/render/ui_batch.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_system.h"

namespace engine {

class World;

// Text measurement with the window's font, for the interface's layout code.
class AtlasTextMeasurer : public TextMeasurer {
 public:
  explicit AtlasTextMeasurer(GlyphAtlas& atlas) : atlas_(atlas) {}
  glm::vec2 Measure(std::string_view utf8, int fontSize) const override;

 private:
  GlyphAtlas& atlas_;
};

class CanvasRenderer {
 public:
  // Adds the world's interface to `ui`: an image with a sprite that has a picture in the
  // batch's sprite atlas draws it tinted by the image's colour, any other image its rectangle
  // in its colour; tiled images mark every repeat of their texture rectangle.
  void Draw(World& world, UiBatch& ui);

 private:
  void DrawItem(const UiDrawItem& item, UiBatch& ui);
  UiDrawList list_;
};

}  // namespace engine

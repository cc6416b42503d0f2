/*
 * Turns the interface's draw list into batch calls, one item at a time in list order, and measures
 * text from the glyph atlas. Draw has UiSystem refill the list held by the renderer, then DrawItem
 * picks the batch call by item kind. Each item's graphic must be of the class its kind stands for,
 * since the casts are unchecked.
 */
#include "platform/render/canvas_renderer.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace engine {

glm::vec2 AtlasTextMeasurer::Measure(std::string_view utf8, int fontSize) const {
  if (fontSize <= 0) return glm::vec2(0.0f);
  int lines = 1;
  const float width = atlas_.Measure(utf8, fontSize, &lines);
  // The height covers every line, while the width is that of the widest one.
  return {width, atlas_.LineHeight(fontSize) * static_cast<float>(lines)};
}

void CanvasRenderer::Draw(World& world, UiBatch& ui) {
  if (!world.Find<UiSystem>() && !world.Find<GuiLayer>()) return;  // no interface at all
  world.Get<UiSystem>().BuildDrawList(list_);
  for (const UiDrawItem& item : list_.items) DrawItem(item, ui);
}

void CanvasRenderer::DrawItem(const UiDrawItem& item, UiBatch& ui) {
  switch (item.kind) {
    case UiDrawKind::kImage: {
      const auto& image = static_cast<const Image&>(*item.graphic);
      // Handled before the sprite lookup, so a filled image never shows its sprite.
      if (image.type == ImageType::kFilled) {
        ui.Filled(item.rect, item.color, image.FillAmount(), image.fillMethod, image.fillOrigin,
                  image.fillClockwise);
        return;
      }
      if (SpriteAtlas* sprites = ui.Sprites(); sprites && !image.sprite.empty()) {
        if (const SpriteAtlas::Entry& picture = sprites->Find(image.sprite); picture.found) {
          ui.Sprite(item.rect, item.color, picture);
          return;
        }
      }
      ui.Rect(item.rect, item.color);
      return;
    }
    case UiDrawKind::kTiledImage: {
      const auto& tiled = static_cast<const TiledImage&>(*item.graphic);
      ui.Rect(item.rect, item.color);
      // One dark line where each repeat of the texture rectangle begins (bar grids).
      const float repeats = tiled.uvRect.z;
      // One repeat or fewer draws no lines, and more than 256 are left as the plain rectangle.
      if (repeats <= 1.0f || repeats > 256.0f) return;
      const glm::vec4 line(0.0f, 0.0f, 0.0f, 0.55f * item.color.a);
      const float step = item.rect.size.x / repeats;
      // Distance, in repeats, to the first whole texture coordinate. An offset of 0.25 with 4
      // repeats puts lines at 0.75, 1.75, 2.75 and 3.75; a whole offset starts at 1, leaving the
      // left edge unmarked.
      const float first = std::ceil(tiled.uvRect.x) - tiled.uvRect.x;
      for (float k = first == 0.0f ? 1.0f : first; k < repeats; k += 1.0f) {
        ui.Rect({{item.rect.min.x + k * step - 0.5f, item.rect.min.y}, {1.0f, item.rect.size.y}},
                line);
      }
      return;
    }
    case UiDrawKind::kText: {
      const auto& text = static_cast<const Text&>(*item.graphic);
      const int size =
          static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelsPerUnit));
      ui.Text(text.text, item.rect, size, item.color, text.alignment);
      return;
    }
    case UiDrawKind::kLabel:
      ui.Text(item.label->text, item.rect, item.label->style.fontSize, item.color,
              item.label->style.alignment);
      return;
  }
}

}  // namespace engine

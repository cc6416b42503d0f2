#pragma once
// Immediate-mode labels. Behaviours that take the repaint tick (kTickRepaint) call
// Gui::Label in OnRepaint; the labels of one frame form a list the window renderer draws on top
// of the canvases (UiSystem::BuildDrawList). The list is emptied at the end of every frame's
// late work, so labels recorded outside the repaint pass never show.
//
// Label rectangles are screen pixels with the origin at the bottom-left, like everything else
// on the screen; font sizes are pixels.

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

struct GuiStyle {
  int fontSize = 14;  // pixels
  glm::vec4 color{1.0f};
  TextAnchor alignment = TextAnchor::kUpperLeft;

  // The default label style (what measurements of floating texts use).
  static const GuiStyle& Label();
};

// Measures UTF-8 text. The window replaces the default with its font engine's measure.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of the widest line and height of all lines, in pixels.
  virtual glm::vec2 Measure(std::string_view utf8, int fontSize) const = 0;
};

// Headless metric: a full-width character (CJK, kana, full-width forms) is `fontSize` wide,
// any other character half that; each line ('\n' separated) is `fontSize` high.
class SimpleTextMeasurer : public TextMeasurer {
 public:
  glm::vec2 Measure(std::string_view utf8, int fontSize) const override;
  // True for code points drawn full width.
  static bool IsFullWidth(char32_t codePoint);
};

struct GuiLabel {
  UiRect rect;
  std::string text;
  GuiStyle style;
};

// The labels recorded in the current frame.
class GuiLayer : public WorldSystem {
 public:
  explicit GuiLayer(World&) {}
  void EndFrame() override { count_ = 0; }

  void Add(const UiRect& rect, std::string_view text, const GuiStyle& style);
  std::span<const GuiLabel> Labels() const { return {labels_.data(), count_}; }

 private:
  std::vector<GuiLabel> labels_;  // reused across frames, so steady labelling allocates little
  size_t count_ = 0;
};

namespace Gui {
// Records a label in the current world's list.
void Label(const UiRect& rect, std::string_view text, const GuiStyle& style = GuiStyle::Label());
// The size `text` takes in `style`, from the current measurer.
glm::vec2 CalcSize(std::string_view text, const GuiStyle& style = GuiStyle::Label());
// Replaces the measurer process-wide; nullptr restores the headless metric. The measurer must
// outlive its use.
void SetTextMeasurer(const TextMeasurer* measurer);
const TextMeasurer& Measurer();
}  // namespace Gui

}  // namespace engine

/*
 * Records immediate-mode labels in the current world and measures their text. Gui::Label hands
 * each label to the world's GuiLayer, which reuses its entries from frame to frame. Measuring goes
 * through one process-wide pointer, which starts at the headless metric and can be replaced; that
 * metric decodes UTF-8 and adds up full and half widths.
 */
#include "platform/ui/gui.h"

#include <algorithm>

namespace engine {

namespace {
const SimpleTextMeasurer kSimpleMeasurer;
const TextMeasurer* gMeasurer = &kSimpleMeasurer;

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes count as one character each.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // The lead byte gives the number of continuation bytes, each adding six bits: E4 BD A0 starts as
  // 4, becomes 0x13D, then 0x4F60.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  int extra = 0;
  char32_t cp = b0;
  if (b0 >= 0xF0 && b0 < 0xF8) {
    extra = 3;
    cp = b0 & 0x07;
  } else if (b0 >= 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else {
    return cp;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it starts the next character: E4 followed by 'A'
    // yields U+FFFD and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}
}  // namespace

const GuiStyle& GuiStyle::Label() {
  static const GuiStyle style;
  return style;
}

bool SimpleTextMeasurer::IsFullWidth(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// At size 20, "ab\nc" measures 20 by 40. Empty text is 0 wide but still one line high.
glm::vec2 SimpleTextMeasurer::Measure(std::string_view utf8, int fontSize) const {
  const float full = static_cast<float>(fontSize);
  float widest = 0.0f;
  float line = 0.0f;
  int lines = 1;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      ++lines;
      continue;
    }
    line += IsFullWidth(c) ? full : full * 0.5f;
  }
  // The last line has no newline to close it, so its width is compared here.
  return {std::max(widest, line), full * static_cast<float>(lines)};
}

void GuiLayer::Add(const UiRect& rect, std::string_view text, const GuiStyle& style) {
  // The list grows only when this frame exceeds the most labels held so far; otherwise an old
  // entry is overwritten, and all its fields must be set.
  if (count_ == labels_.size()) labels_.emplace_back();
  GuiLabel& label = labels_[count_++];
  label.rect = rect;
  label.text.assign(text);
  label.style = style;
}

namespace Gui {
void Label(const UiRect& rect, std::string_view text, const GuiStyle& style) {
  // Without a current world the label is dropped.
  if (World::HasCurrent()) World::Current().Get<GuiLayer>().Add(rect, text, style);
}

glm::vec2 CalcSize(std::string_view text, const GuiStyle& style) {
  return gMeasurer->Measure(text, style.fontSize);
}

void SetTextMeasurer(const TextMeasurer* measurer) {
  // Only the pointer is kept; ownership stays with the caller.
  gMeasurer = measurer ? measurer : &kSimpleMeasurer;
}

const TextMeasurer& Measurer() {
  return *gMeasurer;
}
}  // namespace Gui

}  // namespace engine

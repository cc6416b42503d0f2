#pragma once
// A text element: UTF-8 text (the game's texts are Japanese) drawn inside its rectangle.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};

// Names used in data files, in enumeration order ("upperLeft" ... "lowerRight").
const std::vector<std::string_view>& TextAnchorNames();

class Text : public Graphic {
 public:
  Text() = default;
  GraphicKind Kind() const override { return GraphicKind::kText; }

  std::string text;   // UTF-8; '\n' breaks lines
  int fontSize = 14;  // canvas units; the renderer multiplies by the canvas scale
  TextAnchor alignment = TextAnchor::kUpperLeft;

  // Fields: the graphic's, "text", "fontSize", "alignment" (a TextAnchorNames() entry).
  void Read(const FieldReader& fields);
};

}  // namespace engine

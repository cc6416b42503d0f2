#pragma once
// Immediate-mode 2D drawing on top of the 3D scene: rectangles, filled images (horizontal or
// radial fill), texts and frames, in screen pixels with the origin at the top left. Everything
// is gathered into one vertex list per texture and drawn by Flush.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/render/glyph_atlas.h"
#include "platform/render/shader.h"

namespace engine {

enum class FillMethod { kHorizontal, kVertical, kRadial };
enum class TextAlign { kLeft, kCenter, kRight };

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin
};

class UiBatch {
 public:
  explicit UiBatch(GlyphAtlas& atlas);
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  void Begin(int screenWidth, int screenHeight);
  void Rect(const ScreenRect& r, const glm::vec4& color);
  void Frame(const ScreenRect& r, const glm::vec4& color, float thickness);
  // The part of `r` that `amount` (0..1) fills: horizontal from the left, vertical from the
  // bottom, radial clockwise from the top.
  void Filled(const ScreenRect& r, const glm::vec4& color, float amount, FillMethod method);
  // Text laid out inside `r`, lines from the top, aligned as asked; `pixelSize` is the em size.
  void Text(std::string_view text, const ScreenRect& r, int pixelSize, const glm::vec4& color,
            TextAlign align = TextAlign::kLeft, bool centerVertically = false);
  // Draws what was gathered. Returns the number of draw calls (0 or 1).
  int Flush();

  GlyphAtlas& Atlas() { return atlas_; }

 private:
  void Vertex(float x, float y, float u, float v, const glm::vec4& c);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            const glm::vec4& c);

  GlyphAtlas& atlas_;
  ShaderProgram shader_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<float> vertices_;
  int width_ = 1, height_ = 1;
};

}  // namespace engine

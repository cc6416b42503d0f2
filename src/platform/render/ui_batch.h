#pragma once
// Immediate 2D drawing over the 3D scene: rectangles, partly filled images, pictures, texts and
// frames. Positions are screen pixels with the origin at the bottom-left (as everywhere on the
// screen). Everything is gathered into one vertex list, drawn in order by Flush: shapes and
// texts sample the glyph atlas, pictures the sprite atlas.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/render/glyph_atlas.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

class UiBatch {
 public:
  explicit UiBatch(GlyphAtlas& atlas);
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  void Begin(int screenWidth, int screenHeight);
  void Rect(const UiRect& r, const glm::vec4& color);
  void Frame(const UiRect& r, const glm::vec4& color, float thickness);
  // The part of `r` that `amount` (0..1) covers, as a filled image shows it: horizontal from the
  // left (origin 0) or right (1); vertical from the bottom (0) or top (1); radial from the
  // bottom, right, top or left (origin 0..3), growing clockwise or counter-clockwise.
  void Filled(const UiRect& r, const glm::vec4& color, float amount, FillMethod method, int origin,
              bool clockwise);
  // The picture `sprite` of the sprite atlas stretched over `r`, tinted by `color`.
  void Sprite(const UiRect& r, const glm::vec4& color, const SpriteAtlas::Entry& sprite);
  // The atlas pictures are drawn from (none: no pictures).
  void SetSprites(SpriteAtlas* sprites) { sprites_ = sprites; }
  SpriteAtlas* Sprites() const { return sprites_; }
  // Text inside `r`, placed by `anchor`; `pixelSize` is the em size. Lines break at '\n'.
  void Text(std::string_view text, const UiRect& r, int pixelSize, const glm::vec4& color,
            TextAnchor anchor = TextAnchor::kUpperLeft);
  // Draws what was gathered. Returns the number of draw calls (0 or 1).
  int Flush();

  GlyphAtlas& Atlas() { return atlas_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // `picture` 1 samples the sprite atlas, 0 the glyph atlas's coverage.
  void Vertex(float x, float y, float u, float v, const glm::vec4& c, float picture = 0.0f);
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
            const glm::vec4& c, float picture = 0.0f);

  GlyphAtlas& atlas_;
  SpriteAtlas* sprites_ = nullptr;
  ShaderProgram shader_;       // texts, shapes and pictures
  ShaderProgram glyphShader_;  // texts and shapes only
  bool pictures_ = false;      // a picture was added since the last flush
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<float> vertices_;
  int width_ = 1, height_ = 1;
};

}  // namespace engine

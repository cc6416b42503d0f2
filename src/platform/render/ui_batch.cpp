/*
 * Gathers interface drawing as triangles in one float list and sends it to OpenGL in a single draw
 * call. Begin sets the target size and empties the list, the shape and text methods append to it,
 * and Flush draws and clears it. List order is drawing order, so later shapes blend over earlier
 * ones. The glyph atlas can also trigger Flush through a hook, so one frame may be drawn in
 * several parts.
 */
#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/shaders.h"
#include "platform/render/vertex_layout.h"

namespace engine {

namespace {
// Must equal the sum of the attribute sizes given in the constructor and the number of values
// Vertex appends; Flush divides by it to get the vertex count.
constexpr int kFloats = 9;  // position 2, uv 2, colour 4, picture 1
}

UiBatch::UiBatch(GlyphAtlas& atlas)
    : atlas_(atlas),
      shader_(shaders::kUiVertex, shaders::kUiFragment),
      glyphShader_(shaders::kUiVertex, shaders::kUiGlyphFragment) {
  CreateFloatVertexArray(vao_, vbo_, {2, 2, 4, 1});  // position, uv, colour, picture
  glBindVertexArray(0);
  // Gathered vertices hold coordinates into the atlas texture, so they are drawn before a reset
  // can change what those point to. The hook captures this, and the destructor calls the atlas to
  // drop it, so the atlas must outlive the batch.
  atlas_.SetBeforeReset([this] { Flush(); });
}

UiBatch::~UiBatch() {
  atlas_.SetBeforeReset(nullptr);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Begin(int screenWidth, int screenHeight) {
  width_ = std::max(screenWidth, 1);
  height_ = std::max(screenHeight, 1);
  vertices_.clear();
  pictures_ = false;
}

void UiBatch::Vertex(float x, float y, float u, float v, const glm::vec4& c, float picture) {
  vertices_.insert(vertices_.end(), {x, y, u, v, c.r, c.g, c.b, c.a, picture});
}

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1). The pair (u0, v0) belongs to the
// bottom-left corner, so callers whose v0 is a picture's top pass v1 and v0 swapped.
void UiBatch::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                   const glm::vec4& c, float picture) {
  Vertex(x0, y0, u0, v0, c, picture);
  Vertex(x1, y0, u1, v0, c, picture);
  Vertex(x1, y1, u1, v1, c, picture);
  Vertex(x0, y0, u0, v0, c, picture);
  Vertex(x1, y1, u1, v1, c, picture);
  Vertex(x0, y1, u0, v1, c, picture);
}

void UiBatch::Sprite(const UiRect& r, const glm::vec4& color, const SpriteAtlas::Entry& sprite) {
  if (!sprite.found || color.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  pictures_ = true;
  // The picture's top row (v0) at the rectangle's top.
  Quad(r.min.x, r.min.y, r.min.x + r.size.x, r.min.y + r.size.y, sprite.u0, sprite.v1, sprite.u1,
       sprite.v0, color, 1.0f);
}

void UiBatch::Rect(const UiRect& r, const glm::vec4& color) {
  if (color.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  // All four corners share one texture coordinate, so the quad samples a single spot of the glyph
  // atlas. That lets shapes and texts go through the same shader and draw call.
  const float u = atlas_.WhiteU(), v = atlas_.WhiteV();
  Quad(r.min.x, r.min.y, r.min.x + r.size.x, r.min.y + r.size.y, u, v, u, v, color);
}

void UiBatch::Frame(const UiRect& r, const glm::vec4& color, float t) {
  Rect({r.min, {r.size.x, t}}, color);
  Rect({{r.min.x, r.min.y + r.size.y - t}, {r.size.x, t}}, color);
  // The side bars stop short of the top and bottom bars, so a translucent frame does not blend
  // twice at the corners. With height 10 and t 6 their height is -2 and Rect drops them.
  Rect({{r.min.x, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
  Rect({{r.min.x + r.size.x - t, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
}

void UiBatch::Filled(const UiRect& r, const glm::vec4& color, float amount, FillMethod method,
                     int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || color.a <= 0.0f) return;
  switch (method) {
    case FillMethod::kHorizontal: {
      const float w = r.size.x * amount;
      Rect({{origin == 1 ? r.min.x + r.size.x - w : r.min.x, r.min.y}, {w, r.size.y}}, color);
      return;
    }
    case FillMethod::kVertical: {
      const float h = r.size.y * amount;
      Rect({{r.min.x, origin == 1 ? r.min.y + r.size.y - h : r.min.y}, {r.size.x, h}}, color);
      return;
    }
    case FillMethod::kRadial360: {
      // A fan from the centre; directions pushed out to the rectangle's edge.
      const glm::vec2 c = r.Center();
      const float u = atlas_.WhiteU(), v = atlas_.WhiteV();
      // Start angle measured counter-clockwise from +x: bottom, right, top, left.
      const float starts[4] = {-glm::half_pi<float>(), 0.0f, glm::half_pi<float>(),
                               glm::pi<float>()};
      const float start = starts[std::clamp(origin, 0, 3)];
      // Screen y points up, so a negative sweep runs clockwise: from the bottom (origin 0) towards
      // the left.
      const float sweep = glm::two_pi<float>() * amount * (clockwise ? -1.0f : 1.0f);
      const int segments = std::max(1, static_cast<int>(std::ceil(64.0f * amount)));
      auto rim = [&](float a) {
        const float dx = std::cos(a), dy = std::sin(a);
        // Scales the direction until its longer component is 1, which puts it on the edge of a
        // square; at 45 degrees that is the corner (1, 1). Half the rectangle's size then
        // stretches the square to fit.
        const float s = 1.0f / std::max(std::abs(dx), std::abs(dy));
        return glm::vec2(c.x + dx * s * r.size.x * 0.5f, c.y + dy * s * r.size.y * 0.5f);
      };
      for (int i = 0; i < segments; ++i) {
        const glm::vec2 p0 = rim(start + sweep * static_cast<float>(i) / segments);
        const glm::vec2 p1 = rim(start + sweep * static_cast<float>(i + 1) / segments);
        Vertex(c.x, c.y, u, v, color);
        Vertex(p0.x, p0.y, u, v, color);
        Vertex(p1.x, p1.y, u, v, color);
      }
      return;
    }
  }
}

void UiBatch::Text(std::string_view text, const UiRect& r, int pixelSize, const glm::vec4& color,
                   TextAnchor anchor) {
  if (text.empty() || color.a <= 0.0f || pixelSize <= 0) return;
  int lines = 1;
  atlas_.Measure(text, pixelSize, &lines);
  const float lineHeight = atlas_.LineHeight(pixelSize);
  const float ascender = atlas_.Ascender(pixelSize);
  // Relies on the anchors being numbered row by row: 4 gives column 1 and row 1, the middle
  // centre.
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  const float blockHeight = lineHeight * static_cast<float>(lines);
  float top = r.min.y + r.size.y;
  // A rectangle 100 high with a block of 40 lowers the top by 30. A block taller than the
  // rectangle sticks out equally above and below.
  if (row == 1) top -= (r.size.y - blockHeight) * 0.5f;
  if (row == 2) top = r.min.y + blockHeight;
  float baseline = top - ascender;
  size_t lineStart = 0;
  // The <= lets a trailing newline produce one last empty line; lineStart then becomes size + 1
  // and ends the loop.
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const float width = atlas_.Measure(line, pixelSize);
    float penX = r.min.x;
    if (column == 1) penX += (r.size.x - width) * 0.5f;
    if (column == 2) penX += r.size.x - width;
    for (size_t i = 0; i < line.size();) {
      // NextCodepoint moves i past the character it reads, so the loop has no step of its own.
      const Glyph& g = atlas_.Get(NextCodepoint(line, i), pixelSize);
      if (g.width > 0) {
        // Only the drawn position is rounded to whole pixels; penX keeps its fraction, so rounding
        // errors do not add up along the line.
        const float x0 = std::round(penX) + static_cast<float>(g.bearingX);
        const float y1 = std::round(baseline) + static_cast<float>(g.bearingY);
        // The bitmap's first row (v0) is its top.
        Quad(x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1, g.u0,
             g.v1, g.u1, g.v0, color);
      }
      penX += g.advance;
    }
    baseline -= lineHeight;
    lineStart = lineEnd + 1;
  }
}

int UiBatch::Flush() {
  if (vertices_.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  // Clockwise radial fills wind opposite to the other shapes, so culling would drop one of the
  // two.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width_, height_);
  // Without pictures the glyph atlas alone serves: one texture read a pixel instead of two (a
  // software rasteriser runs both sides of the shader's branch).
  ShaderProgram& shader = pictures_ ? shader_ : glyphShader_;
  shader.Use();
  shader.Set("uScreen", glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
  shader.Set("uAtlas", 0);
  if (pictures_) shader.Set("uSprites", 1);
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 gets the glyph atlas when no sprite atlas is set, so it has a texture bound either way.
  glBindTexture(GL_TEXTURE_2D, sprites_ ? sprites_->Texture() : atlas_.Texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.Texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloats));
  glBindVertexArray(0);
  vertices_.clear();
  pictures_ = false;
  return 1;
}

}  // namespace engine

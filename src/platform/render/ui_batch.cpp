#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/shaders.h"

namespace engine {

namespace {
constexpr int kFloats = 8;  // position 2, uv 2, colour 4
}

UiBatch::UiBatch(GlyphAtlas& atlas) : atlas_(atlas), shader_(shaders::kUiVertex, shaders::kUiFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

UiBatch::~UiBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::Begin(int screenWidth, int screenHeight) {
  width_ = std::max(screenWidth, 1);
  height_ = std::max(screenHeight, 1);
  vertices_.clear();
}

void UiBatch::Vertex(float x, float y, float u, float v, const glm::vec4& c) {
  vertices_.insert(vertices_.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

void UiBatch::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                   const glm::vec4& c) {
  Vertex(x0, y0, u0, v0, c);
  Vertex(x1, y0, u1, v0, c);
  Vertex(x1, y1, u1, v1, c);
  Vertex(x0, y0, u0, v0, c);
  Vertex(x1, y1, u1, v1, c);
  Vertex(x0, y1, u0, v1, c);
}

void UiBatch::Rect(const ScreenRect& r, const glm::vec4& color) {
  if (color.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
  const float u = atlas_.WhiteU(), v = atlas_.WhiteV();
  Quad(r.x, r.y, r.x + r.width, r.y + r.height, u, v, u, v, color);
}

void UiBatch::Frame(const ScreenRect& r, const glm::vec4& color, float t) {
  Rect({r.x, r.y, r.width, t}, color);
  Rect({r.x, r.y + r.height - t, r.width, t}, color);
  Rect({r.x, r.y + t, t, r.height - 2 * t}, color);
  Rect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, color);
}

void UiBatch::Filled(const ScreenRect& r, const glm::vec4& color, float amount, FillMethod method) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || color.a <= 0.0f) return;
  switch (method) {
    case FillMethod::kHorizontal:
      Rect({r.x, r.y, r.width * amount, r.height}, color);
      return;
    case FillMethod::kVertical:
      Rect({r.x, r.y + r.height * (1.0f - amount), r.width, r.height * amount}, color);
      return;
    case FillMethod::kRadial: {
      // A fan from the centre, clipped to the rectangle by scaling the unit square's rim.
      const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
      const float u = atlas_.WhiteU(), v = atlas_.WhiteV();
      const int segments = std::max(1, static_cast<int>(std::ceil(64.0f * amount)));
      auto rim = [&](float a) {
        // Direction clockwise from the top, pushed out to the square's edge.
        const float dx = std::sin(a), dy = -std::cos(a);
        const float s = 1.0f / std::max(std::abs(dx), std::abs(dy));
        return glm::vec2(cx + dx * s * r.width * 0.5f, cy + dy * s * r.height * 0.5f);
      };
      const float total = glm::two_pi<float>() * amount;
      for (int i = 0; i < segments; ++i) {
        const glm::vec2 a = rim(total * static_cast<float>(i) / segments);
        const glm::vec2 b = rim(total * static_cast<float>(i + 1) / segments);
        Vertex(cx, cy, u, v, color);
        Vertex(a.x, a.y, u, v, color);
        Vertex(b.x, b.y, u, v, color);
      }
      return;
    }
  }
}

void UiBatch::Text(std::string_view text, const ScreenRect& r, int pixelSize, const glm::vec4& color,
                   TextAlign align, bool centerVertically) {
  if (text.empty() || color.a <= 0.0f || pixelSize <= 0) return;
  int lines = 1;
  atlas_.Measure(text, pixelSize, &lines);
  const float lineHeight = atlas_.LineHeight(pixelSize);
  const float ascender = atlas_.Ascender(pixelSize);
  float penY = r.y + ascender;
  if (centerVertically) penY += (r.height - lineHeight * static_cast<float>(lines)) * 0.5f;
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const float width = atlas_.Measure(line, pixelSize);
    float penX = r.x;
    if (align == TextAlign::kCenter) penX += (r.width - width) * 0.5f;
    if (align == TextAlign::kRight) penX += r.width - width;
    for (size_t i = 0; i < line.size();) {
      const Glyph& g = atlas_.Get(NextCodepoint(line, i), pixelSize);
      if (g.width > 0) {
        const float x0 = std::round(penX) + static_cast<float>(g.bearingX);
        const float y0 = std::round(penY) - static_cast<float>(g.bearingY);
        Quad(x0, y0, x0 + static_cast<float>(g.width), y0 + static_cast<float>(g.height), g.u0, g.v0,
             g.u1, g.v1, color);
      }
      penX += g.advance;
    }
    penY += lineHeight;
    lineStart = lineEnd + 1;
  }
}

int UiBatch::Flush() {
  if (vertices_.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width_, height_);
  shader_.Use();
  shader_.Set("uScreen", glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
  shader_.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.Texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloats));
  glBindVertexArray(0);
  vertices_.clear();
  return 1;
}

}  // namespace engine

#pragma once
// A framebuffer object of a fixed size with colour and depth, for captures that must not
// depend on the window being shown (screenshots, tests).

#include "platform/render/gl.h"

namespace engine {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  static void BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine

#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context.

#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "異世界の扉";
  int width = 540;  // portrait phone layout by default
  int height = 960;
  bool fullscreen = false;
  bool hidden = false;  // tests and screenshots draw without showing the window
  bool vsync = true;
};

class Window {
 public:
  // Throws std::runtime_error when SDL or the GL context cannot be had.
  explicit Window(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable in pixels (follows resizing).
  int Width() const;
  int Height() const;
  void Swap();
  SDL_Window* Handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine

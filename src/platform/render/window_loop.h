#pragma once
// The window front end's loop: SDL events to input, one World frame, the 3D scene, the
// interface passes and the F3 overlay, then present. Also captures single frames (screenshots
// and tests) into an offscreen target of any size.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_overlay.h"
#include "platform/render/render_view.h"
#include "platform/render/screenshot.h"
#include "platform/render/sdl_input.h"
#include "platform/render/window.h"

namespace engine {

class World;
class SceneRenderer;
class GlyphAtlas;
class UiBatch;

struct WindowLoopConfig {
  WindowConfig window;
  std::string fontPath;  // empty: IPAGothic through fontconfig
  // Frame length used when stepping to a screenshot's time (unscaled seconds).
  float captureStep = 1.0f / 60.0f;
};

class WindowLoop {
 public:
  // The view for a drawable of width x height pixels (the main camera's, once one exists).
  using ViewSource = std::function<RenderView(World&, int width, int height)>;
  // Draws interface content on top of the scene.
  using UiPass = std::function<void(World&, UiBatch&)>;

  // Opens the window and the GL resources; throws std::runtime_error when it cannot.
  WindowLoop(World& world, const WindowLoopConfig& config);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }
  void AddUiPass(UiPass pass) { uiPasses_.push_back(std::move(pass)); }
  SdlInput& Input() { return input_; }
  FrameOverlay& Overlay() { return overlay_; }

  // Runs in real time until the window closes or Escape is pressed. Returns the exit code.
  int Run();
  // Handles pending events; false when the program should stop.
  bool PollEvents();
  // One frame of `dt` seconds: World::Frame, particles, draw, present.
  void Frame(float dt);
  // Steps the world in fixed frames until its game time reaches `seconds` (or, when paused,
  // the unscaled time does), then draws one frame at width x height and returns it.
  Image CaptureAt(double seconds, int width, int height);
  // Draws the current state at width x height offscreen and returns the picture.
  Image Capture(int width, int height);

  World& GetWorld() { return world_; }
  Window& GetWindow() { return *window_; }
  const FrameTimes& LastFrame() const { return last_; }

 private:
  void Draw(int width, int height);

  World& world_;
  WindowLoopConfig config_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<UiBatch> ui_;
  SdlInput input_;
  FrameOverlay overlay_;
  ViewSource viewSource_;
  std::vector<UiPass> uiPasses_;
  FrameTimes last_;
};

}  // namespace engine

#pragma once
// The window front end's loop: SDL events to Input, one World frame, the 3D scene through every
// enabled camera, the interface and the F3 overlay, then present. Also captures single frames
// (screenshots, tests) into an offscreen target of any size.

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
class CanvasRenderer;
class SpriteAtlas;
class AtlasTextMeasurer;
class Camera;

struct WindowLoopConfig {
  WindowConfig window;
  std::string fontPath;  // empty: IPAGothic through fontconfig
  // Frame length used when stepping to a screenshot's time (unscaled seconds).
  float captureStep = 1.0f / 60.0f;
  // Escape quits the loop; a game that pauses on Escape (it reads the key from Input) clears it.
  bool escapeQuits = true;
};

class WindowLoop {
 public:
  // Replaces the cameras' views (tools and tests); the world's cameras are used when unset.
  using ViewSource = std::function<RenderView(World&, int width, int height)>;
  // Extra interface drawing on top of the world's canvases and labels.
  using UiPass = std::function<void(World&, UiBatch&)>;
  // Runs after every world frame the loop advances (in Frame and while stepping to a capture),
  // for callers that watch the world frame by frame.
  using FrameHook = std::function<void(World&)>;

  // Opens the window and the GL resources, makes the window the world's input source and its
  // font the interface's text measure. Throws std::runtime_error when it cannot.
  WindowLoop(World& world, const WindowLoopConfig& config);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }
  // Returns the pass's number, for RemoveUiPass.
  size_t AddUiPass(UiPass pass) {
    uiPasses_.push_back(std::move(pass));
    return uiPasses_.size() - 1;
  }
  void RemoveUiPass(size_t pass) {
    if (pass < uiPasses_.size()) uiPasses_[pass] = nullptr;
  }
  void AddFrameHook(FrameHook hook) { frameHooks_.push_back(std::move(hook)); }
  FrameOverlay& Overlay() { return overlay_; }
  // Draws at graphics quality `level` (0..5) from the next frame on. The loop follows
  // Device::QualityLevel() by itself; this is for callers that switch it directly.
  void SetQualityLevel(int level);
  SceneRenderer& Scene() { return *scene_; }

  // Runs in real time until the window closes (or Escape is pressed, when it quits). Returns
  // the exit code.
  int Run();
  // Handles pending events; false when the program should stop.
  bool PollEvents();
  // One frame of `dt` seconds: World::Frame, particles, draw, present.
  void Frame(float dt);
  // Steps the world in fixed frames until its game time reaches `seconds` (or, when paused,
  // the unscaled time does), then draws one frame at width x height and returns it.
  PixelImage CaptureAt(double seconds, int width, int height);
  // Draws the current state at width x height offscreen and returns the picture.
  PixelImage Capture(int width, int height);

  World& GetWorld() { return world_; }
  Window& GetWindow() { return *window_; }
  const FrameTimes& LastFrame() const { return last_; }

 private:
  void Draw(int width, int height);
  void DrawScene(int width, int height);
  void StepWorld(float dt);

  World& world_;
  WindowLoopConfig config_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<SpriteAtlas> sprites_;
  std::unique_ptr<UiBatch> ui_;
  std::unique_ptr<CanvasRenderer> canvas_;
  std::unique_ptr<AtlasTextMeasurer> measurer_;
  SdlInput input_;
  FrameOverlay overlay_;
  ViewSource viewSource_;
  std::vector<UiPass> uiPasses_;
  std::vector<FrameHook> frameHooks_;
  std::vector<Camera*> cameras_;  // this frame's, reused
  FrameTimes last_;
  int deviceQuality_ = -1;  // the device's level when last seen
};

}  // namespace engine

/*
 * Drives a world from a window: each turn of Run polls events, advances the world by the measured
 * time, draws and presents. Draw serves both the window and Capture; it renders the scene first,
 * then lays canvases, extra passes and the overlay over it through one UI batch. CaptureAt
 * advances the world in fixed steps instead of real time. The constructor registers an input
 * source and a text measurer, which the destructor takes back.
 */
#include "platform/render/window_loop.h"

#include "platform/sky/sky.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/data/record_store.h"
#include "platform/input/input.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/ui_batch.h"
#include "platform/scene/world.h"
#include "platform/storage/device.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
// Longest frame fed to the world: a stall (window dragged, debugger) is not replayed at once.
constexpr float kMaxFrame = 0.1f;
const glm::vec4 kSkyColor{0.53f, 0.72f, 0.88f, 1.0f};

// Only ClearMode::kColor uses the camera's own colour; the other modes get the world's sky colour,
// or kSkyColor when no sky is found.
RenderView ViewOf(const Camera& camera, const World& world) {
  RenderView view;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  view.eye = camera.Position();
  view.cullingMask = camera.cullingMask;
  view.clear = camera.clearMode != ClearMode::kDepth && camera.clearMode != ClearMode::kNothing;
  const Sky* sky = SkyRegistry::Find(world);
  const glm::vec4 skyColor = sky ? sky->Colour() : kSkyColor;
  view.clearColor = camera.clearMode == ClearMode::kColor ? camera.clearColor : skyColor;
  return view;
}
}  // namespace

// The window comes first because it creates the GL context the other resources need. Members are
// destroyed in reverse order of declaration, so the batch goes before the atlases it refers to,
// and the window after all of them.
WindowLoop::WindowLoop(World& world, const WindowLoopConfig& config)
    : world_(world), config_(config), window_(std::make_unique<Window>(config.window)) {
  scene_ = std::make_unique<SceneRenderer>();
  atlas_ = std::make_unique<GlyphAtlas>(config.fontPath);
  ui_ = std::make_unique<UiBatch>(*atlas_);
  // Pictures of interface images: data/sprites/<name>.png beside the game's records.
  const std::filesystem::path& data = world_.Get<RecordStore>().Folder();
  sprites_ = std::make_unique<SpriteAtlas>((data / "sprites").string());
  ui_->SetSprites(sprites_.get());
  canvas_ = std::make_unique<CanvasRenderer>();
  measurer_ = std::make_unique<AtlasTextMeasurer>(*atlas_);
  Gui::SetTextMeasurer(measurer_.get());
  world_.Get<Input>().SetSource(input_.MakeSource());
  world_.Get<Screen>().SetSize(window_->Width(), window_->Height());
  deviceQuality_ = Device::QualityLevel();
  SetQualityLevel(deviceQuality_);
}

WindowLoop::~WindowLoop() {
  Gui::SetTextMeasurer(nullptr);
  if (Input* input = world_.Find<Input>()) input->SetSource(nullptr);
}

bool WindowLoop::PollEvents() {
  bool keepGoing = true;
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_->Handle(), &windowW, &windowH);
  const int drawableH = window_->Height();
  // Drawable pixels per window unit: a drawable 1920 high in a window 960 high gives 2.
  const float scale = static_cast<float>(drawableH) / static_cast<float>(std::max(windowH, 1));
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A request to stop does not end the loop, so the remaining events are still handled.
    if (input_.Handle(event, scale, drawableH)) keepGoing = false;
  }
  if (input_.TakePressed(Key::kF3)) overlay_.Toggle();
  if (input_.TakePressed(Key::kEscape) && config_.escapeQuits) keepGoing = false;
  return keepGoing;
}

void WindowLoop::SetQualityLevel(int level) {
  scene_->SetQualityLevel(level);
}

void WindowLoop::DrawScene(int width, int height) {
  // The game's graphics quality (the settings change it through Device) takes effect here.
  if (Device::QualityLevel() != deviceQuality_) {
    deviceQuality_ = Device::QualityLevel();
    SetQualityLevel(deviceQuality_);
  }
  if (viewSource_) {
    scene_->Render(world_, viewSource_(world_, width, height), width, height);
    return;
  }
  std::vector<Camera*>& cameras = cameras_;
  Camera::GetAllCameras(world_, cameras);
  if (cameras.empty()) {
    scene_->Render(world_, FixedView(static_cast<float>(width) / static_cast<float>(height)), width,
                   height);
    return;
  }
  int drawCalls = 0;
  for (size_t i = 0; i < cameras.size(); ++i) {
    RenderView view = ViewOf(*cameras[i], world_);
    if (i == 0) view.clear = true;  // the first camera always starts from a clean target
    scene_->Render(world_, view, width, height, i + 1 == cameras.size());
    drawCalls += scene_->Stats().drawCalls;
  }
  last_.drawCalls = drawCalls;
}

void WindowLoop::Draw(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  last_.drawCalls = 0;
  DrawScene(width, height);
  // Zero means DrawScene took a path with a single Render and left no total, so the renderer's own
  // count is used. The camera loop sums its total itself, reading Stats after each Render.
  if (last_.drawCalls == 0) last_.drawCalls = scene_->Stats().drawCalls;
  ui_->Begin(width, height);
  canvas_->Draw(world_, *ui_);
  for (const UiPass& pass : uiPasses_) {
    // RemoveUiPass leaves an empty slot so that the other passes keep their numbers.
    if (pass) pass(world_, *ui_);
  }
  overlay_.Draw(*ui_);
  last_.drawCalls += ui_->Flush();
}

void WindowLoop::StepWorld(float dt) {
  world_.Frame(dt);
  for (const FrameHook& hook : frameHooks_) hook(world_);
}

void WindowLoop::Frame(float dt, int steps) {
  const auto start = Clock::now();
  FrameProfile& profile = world_.Profile();
  profile.SetWatched(overlay_.Visible());
  // Set before the world advances, so its frame already sees the new size after a resize.
  world_.Get<Screen>().SetSize(window_->Width(), window_->Height());
  for (int i = 0; i < steps; ++i) StepWorld(dt);
  last_.updateMs = MsSince(start);
  const auto drawStart = Clock::now();
  scene_->AdvanceEffects(world_, dt * static_cast<float>(std::max(steps, 0)));
  Draw(window_->Width(), window_->Height());
  window_->Swap();
  if (profile.On()) {
    profile.Add(FrameProfile::kRender, MsSince(drawStart));
    last_.parts = profile.Last().ms;
  }
  last_.frameMs = MsSince(start);
  last_.liveObjects = world_.ObjectCount();
  overlay_.Record(last_);
}

int WindowLoop::Run() {
  auto previous = Clock::now();
  while (PollEvents()) {
    const auto now = Clock::now();
    // A stall of 2 seconds gives dt 0.1, so the world falls behind real time instead of jumping.
    const float dt = std::min(std::chrono::duration<float>(now - previous).count(), kMaxFrame);
    previous = now;
    Frame(dt);
  }
  return 0;
}

PixelImage WindowLoop::Capture(int width, int height) {
  // This size stays in place until the next Frame sets the window's again.
  world_.Get<Screen>().SetSize(width, height);
  OffscreenTarget target(width, height);
  target.Bind();
  Draw(width, height);
  // Read while the target is still bound, before drawing is directed back to the window.
  PixelImage image = ReadFramebuffer(width, height);
  OffscreenTarget::BindWindow();
  return image;
}

PixelImage WindowLoop::CaptureAt(double seconds, int width, int height) {
  world_.Get<Screen>().SetSize(width, height);
  // A zero or negative step would never reach the requested time.
  const float step = std::max(config_.captureStep, 1e-3f);
  // With the time scale at 0 game time stands still, so the unscaled clock ends the loop instead:
  // for a target of 2, paused at 1.5, it steps until unscaled time reaches 2.
  while (world_.Time().Now() + kTimeSlack < seconds &&
         (world_.Time().TimeScale() > 0.0f || world_.Time().UnscaledNow() + kTimeSlack < seconds)) {
    // The result is ignored, so a request to close does not cut the stepping short.
    PollEvents();
    StepWorld(step);
    scene_->AdvanceEffects(world_, step);
  }
  return Capture(width, height);
}

}  // namespace engine

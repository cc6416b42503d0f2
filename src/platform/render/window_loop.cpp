#include "platform/render/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/render/glyph_atlas.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_batch.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
// Longest frame fed to the world: a stall (window dragged, debugger) is not replayed at once.
constexpr float kMaxFrame = 0.1f;
}  // namespace

WindowLoop::WindowLoop(World& world, const WindowLoopConfig& config)
    : world_(world), config_(config), window_(std::make_unique<Window>(config.window)) {
  scene_ = std::make_unique<SceneRenderer>();
  atlas_ = std::make_unique<GlyphAtlas>(config.fontPath);
  ui_ = std::make_unique<UiBatch>(*atlas_);
  viewSource_ = [](World&, int w, int h) {
    return FixedView(static_cast<float>(w) / static_cast<float>(std::max(h, 1)));
  };
}

WindowLoop::~WindowLoop() = default;

bool WindowLoop::PollEvents() {
  bool keepGoing = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (input_.Handle(event)) keepGoing = false;
  }
  if (input_.TakePressed(InputKey::kF3)) overlay_.Toggle();
  return keepGoing;
}

void WindowLoop::Draw(int width, int height) {
  scene_->Render(world_, viewSource_(world_, width, height), width, height);
  ui_->Begin(width, height);
  for (const UiPass& pass : uiPasses_) pass(world_, *ui_);
  overlay_.Draw(*ui_);
  last_.drawCalls = scene_->Stats().drawCalls + ui_->Flush();
}

void WindowLoop::Frame(float dt) {
  const auto start = Clock::now();
  world_.Frame(dt);
  last_.updateMs = MsSince(start);
  scene_->SimulateParticles(world_, dt);
  Draw(window_->Width(), window_->Height());
  window_->Swap();
  last_.frameMs = MsSince(start);
  last_.liveObjects = world_.ObjectCount();
  overlay_.Record(last_);
}

int WindowLoop::Run() {
  auto previous = Clock::now();
  while (PollEvents()) {
    if (input_.TakePressed(InputKey::kEscape)) break;
    const auto now = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(now - previous).count(), kMaxFrame);
    previous = now;
    Frame(dt);
  }
  return 0;
}

Image WindowLoop::Capture(int width, int height) {
  OffscreenTarget target(width, height);
  target.Bind();
  Draw(width, height);
  Image image = ReadFramebuffer(width, height);
  OffscreenTarget::BindWindow();
  return image;
}

Image WindowLoop::CaptureAt(double seconds, int width, int height) {
  const float step = std::max(config_.captureStep, 1e-3f);
  while (world_.Time().Now() + kTimeSlack < seconds &&
         (world_.Time().TimeScale() > 0.0f || world_.Time().UnscaledNow() + kTimeSlack < seconds)) {
    PollEvents();
    world_.Frame(step);
    scene_->SimulateParticles(world_, step);
  }
  return Capture(width, height);
}

}  // namespace engine

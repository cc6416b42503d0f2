/*
 * Takes pictures of single models by building a unit in the world, capturing a frame through the
 * window loop and removing the unit again. Shoot is the core: Place sets up and poses the unit, a
 * temporary view source aims the camera, and both are undone before the picture is returned, so
 * that the next one does not show this unit. Sheet and Poses call it per cell and copy the pixels
 * into one large image; Sheet also captures a name strip for each kind through a UI pass.
 */
#include "platform/render/model_sheet.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/data/data_error.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/scene_lighting.h"
#include "platform/render/ui_batch.h"
#include "platform/render/window_loop.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
// Seconds into the idle clip of a standing pose (a breath in).
constexpr float kStandingAt = 0.5f;
const glm::vec4 kBackground{0.17f, 0.19f, 0.24f, 1.0f};
const glm::vec4 kLabel{0.92f, 0.92f, 0.95f, 1.0f};
}  // namespace

const glm::vec4& ModelSheet::Background() {
  return kBackground;
}

ModelSheet::ModelSheet(World& world, WindowLoop& loop, bool shadows)
    : world_(world), loop_(loop), shadows_(shadows) {
  // Pictures without the picture-wide vignette and fog of a scene.
  auto& lighting = world_.CreateObject("SheetLighting").AddComponent<SceneLighting>();
  lighting.vignette = 0.0f;
  lighting.fogStart = 1e5f;
  lighting.fogEnd = 2e5f;
}

// Takes the first Touch in list order. An attack without one is shown halfway, at 0.4 for a clip
// of length 0.8, and a kind without an attack clip gives 0.
float ModelSheet::AttackHit(const std::string& kind) {
  const AnimClip* clip = AnimLibrary::Instance().Clips(kind).Find("attack");
  if (!clip) return 0.0f;
  for (const AnimEvent& e : clip->events) {
    if (e.op == "Touch") return e.time;
  }
  return clip->length * 0.5f;
}

GameObject& ModelSheet::Place(const std::string& kind, const std::string& state, float seconds) {
  ModelPtr model = ModelLibrary::Instance().Find(kind);
  // Thrown before anything is created, so an unknown kind leaves no object behind in the world.
  if (!model) throw DataError("models/" + kind + ".json", "", "no model of that kind");
  GameObject& unit = world_.CreateObject(kind);
  auto& animator = unit.AddComponent<Animator>();
  animator.Bind("Unit", kind);
  // The renderer sits on a child of the animator's object; ModelPoser::Pose finds the animator by
  // searching through the parents.
  GameObject& look = world_.CreateObject("Model", &unit.Trans());
  auto& renderer = look.AddComponent<MeshRenderer>();
  renderer.model = model;
  renderer.castShadow = shadows_;
  renderer.Material()->rimColor = rimColor_;
  renderer.Material()->rimSize = rimSize_;
  // A gait plays while its bool is on (as the unit sets it), a death while "die" is.
  animator.SetBool(state == "death" ? "die" : state, true);
  animator.Play(state);
  animator.Advance(seconds);
  return unit;
}

PixelImage ModelSheet::Shoot(const std::string& kind, SheetPose pose, int size) {
  return pose == SheetPose::kAttack ? Shoot(kind, "attack", AttackHit(kind), size)
                                    : Shoot(kind, "idle", kStandingAt, size);
}

PixelImage ModelSheet::Shoot(const std::string& kind, const std::string& state, float seconds,
                             int size) {
  GameObject& unit = Place(kind, state, seconds);
  const Model& model = *ModelLibrary::Instance().Find(kind);
  const glm::vec3 centre = model.boundsCentre;
  const float radius = std::max(model.boundsRadius, 0.1f);
  loop_.SetViewSource([&](World&, int w, int h) {
    RenderView view;
    // From the model's right front and above, so that blows to the front show in profile.
    const glm::vec3 dir = glm::normalize(glm::vec3(0.9f, 0.5f, 0.8f));
    // At three radii the bounding sphere spans asin(1/3), about 19.5 degrees, to each side, which
    // just fits the 20 degree half angle of the view. Its far side lies at four radii, well before
    // the far plane at ten.
    view.eye = centre + dir * radius * 3.0f;
    view.view = ViewFromCamera(view.eye, LookRotation(view.eye, centre));
    view.projection =
        glm::perspective(glm::radians(40.0f), static_cast<float>(w) / h, 0.05f, radius * 10.0f);
    view.clearColor = kBackground;
    return view;
  });
  PixelImage image = loop_.Capture(size, size);
  // The view source refers to the locals centre and radius, so it has to go before this method
  // returns.
  loop_.SetViewSource(nullptr);
  world_.Destroy(unit);
  world_.FlushDestroyed();
  return image;
}

PixelImage ModelSheet::Sheet(const std::vector<std::string>& kinds, int cell, int columns) {
  columns = std::max(columns, 1);
  const int label = std::max(14, cell / 8);
  // Rounds up: 7 kinds in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(kinds.size()) + columns - 1) / columns;
  PixelImage sheet;
  sheet.width = columns * 2 * cell;
  sheet.height = rows * (cell + label);
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = static_cast<uint8_t>(kBackground.r * 255);
    sheet.rgba[i + 1] = static_cast<uint8_t>(kBackground.g * 255);
    sheet.rgba[i + 2] = static_cast<uint8_t>(kBackground.b * 255);
    sheet.rgba[i + 3] = 255;
  }
  // Clips at the right and bottom edges only, so x0 and y0 must not be negative.
  auto blit = [&](const PixelImage& image, int x0, int y0) {
    for (int y = 0; y < image.height && y0 + y < sheet.height; ++y) {
      for (int x = 0; x < image.width && x0 + x < sheet.width; ++x) {
        const uint8_t* p = image.At(x, y);
        uint8_t* q = &sheet.rgba[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 4];
        std::copy(p, p + 4, q);
      }
    }
  };
  std::string name;
  const size_t pass = loop_.AddUiPass([&](World&, UiBatch& ui) {
    // The pass stays registered during the model shots as well; the empty name keeps text out of
    // those.
    if (name.empty()) return;
    const UiRect strip{{0.0f, 0.0f},
                       {static_cast<float>(ui.Width()), static_cast<float>(ui.Height())}};
    ui.Text(name, strip, label * 3 / 4, kLabel, TextAnchor::kMiddleCenter);
  });
  // The pass captures locals: it goes before this returns, also when a kind is unknown.
  struct Remove {
    WindowLoop& loop;
    size_t pass;
    // The guard is declared after name and so destroyed before it: the pass is gone before the
    // string it reads.
    ~Remove() { loop.RemoveUiPass(pass); }
  } remove{loop_, pass};
  for (size_t k = 0; k < kinds.size(); ++k) {
    const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
    const int x0 = col * 2 * cell, y0 = row * (cell + label);
    blit(Shoot(kinds[k], SheetPose::kStanding, cell), x0, y0);
    blit(Shoot(kinds[k], SheetPose::kAttack, cell), x0 + cell, y0);
    // The name, drawn by the interface pass into a strip under both cells.
    name = kinds[k];
    loop_.SetViewSource([](World&, int, int) {
      RenderView view;
      view.cullingMask = 0;
      view.clearColor = kBackground;
      return view;
    });
    blit(loop_.Capture(2 * cell, label), x0, y0 + cell);
    loop_.SetViewSource(nullptr);
    name.clear();
  }
  return sheet;
}

}  // namespace engine

namespace engine {

PixelImage ModelSheet::Poses(const std::vector<std::string>& kinds, const std::vector<Pose>& poses,
                             int cell) {
  PixelImage sheet;
  // An empty list still counts as one cell, so the sheet keeps a size; with nothing to copy it
  // stays opaque white.
  sheet.width = std::max<int>(1, static_cast<int>(poses.size())) * cell;
  sheet.height = std::max<int>(1, static_cast<int>(kinds.size())) * cell;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (size_t p = 0; p < poses.size(); ++p) {
      const PixelImage image = Shoot(kinds[k], poses[p].state, poses[p].seconds, cell);
      for (int y = 0; y < cell; ++y) {
        const uint8_t* from = image.At(0, y);
        // Row k, column p: with three poses of 64 pixels the sheet is 192 wide, and kind 1, pose 2
        // starts at pixel 64 * 192 + 128 = 12416, byte 49664. Rows are copied unclipped, so each
        // picture has to be cell pixels wide and high.
        uint8_t* to = &sheet.rgba[((k * cell + y) * sheet.width + p * cell) * 4];
        std::copy(from, from + static_cast<size_t>(cell) * 4, to);
      }
    }
  }
  return sheet;
}

}  // namespace engine

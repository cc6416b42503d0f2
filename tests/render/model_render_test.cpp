// The unit models as the window shows them: poses timed by the clips (the blow lands on the
// Touch frame), fades between clips, the running legs over a cast, the recoil of a hit flash,
// parts left out at low quality; and pictures: kinds of different families cast different
// silhouettes, a flash lights every part, quality 1 draws less than 5, area decals and trails.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "display_fixture.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/gfx/area_decal.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/trail_renderer.h"
#include "platform/render/model_poser.h"
#include "platform/render/model_sheet.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/window_loop.h"
#include "platform/scene/world.h"
#include "platform/storage/device.h"

namespace engine {
namespace {

// Runs before each test, but the libraries are shared by the whole process. Finding the Wolf model
// means the folder has been read already, so it is loaded only once.
void LoadLooks() {
  AnimLibrary::Instance().SetDataDir(GAME_DATA_DIR);
  if (!ModelLibrary::Instance().Find("Wolf")) {
    ModelLibrary::Instance().LoadFolder(std::string(GAME_DATA_DIR) + "/models");
  }
}

// A unit as the templates make it: an animator on the unit, its model on a child.
struct Unit {
  Unit(World& world, const std::string& kind) : object(world.CreateObject(kind)) {
    animator = &object.AddComponent<Animator>();
    animator->Bind("Unit", kind);
    renderer = &world.CreateObject("Model", &object.Trans()).AddComponent<MeshRenderer>();
    renderer->model = ModelLibrary::Instance().Find(kind);
  }
  // Belongs to the world, not to this struct: when a Unit goes out of scope its objects stay in
  // the world.
  GameObject& object;
  Animator* animator = nullptr;
  MeshRenderer* renderer = nullptr;
};

// Takes the first Touch in list order. The -1 for a clip without one fails the caller's check that
// the time is above 0.
float FirstTouch(const AnimClip& clip) {
  for (const AnimEvent& e : clip.events) {
    if (e.op == "Touch") return e.time;
  }
  return -1.0f;
}

class ModelPoseTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadLooks(); }

  // The world placement of `part` (its primitive's centre) in `unit`'s pose at game time `now`.
  glm::vec3 PartAt(Unit& unit, const std::string& part, double now, int detail = 5) {
    // The root matrix is the identity, so the fourth column of a part's matrix is its position
    // relative to the unit. Posing is not a plain read: the poser remembers what it showed last,
    // and fades and recoils start from there, so the order of calls and their `now` values matter.
    for (const auto& drawn : poser_.Pose(*unit.renderer, glm::mat4(1.0f), now, detail)) {
      if (drawn.part->name == part) return glm::vec3(drawn.matrix[3]);
    }
    ADD_FAILURE() << "no part " << part << " drawn";
    return glm::vec3(0.0f);
  }

  World world_;
  ModelPoser poser_;
};

// Follows the striking part's z through a whole attack and compares three moments: its farthest
// reach, the frame that shows the Touch, and a frame about 0.08 s earlier.
TEST_F(ModelPoseTest, TheBlowLandsOnTheTouchFrame) {
  // Kinds of four families, and the part that strikes: it is farthest ahead from the Touch on.
  const struct {
    const char* kind;
    const char* part;
  } strikers[] = {{"Wolf", "Snout"},
                  {"DragonHead", "Skull"},
                  {"KingdomSpearman", "TipR"},
                  {"Chicken", "Beak"},
                  {"GoblinArcher", "HandR"}};
  for (const auto& s : strikers) {
    SCOPED_TRACE(s.kind);
    Unit unit(world_, s.kind);
    const AnimClip* clip = unit.animator->Clip("attack");
    ASSERT_NE(clip, nullptr);
    const float touch = FirstTouch(*clip);
    ASSERT_GT(touch, 0.0f);
    // Plays the attack frame by frame as the game does (1/60 s), noting the strike's reach.
    unit.animator->Play("attack");
    const float rest = PartAt(unit, s.part, 0.0).z;
    // The frame that shows the Touch is the first one at or after it.
    float best = rest, atTouch = rest, before = rest;
    bool touched = false;
    double clock = 0.0;
    // Stops before a step would reach the clip's end, so no sample comes from whatever follows the
    // attack. For a length of 0.51 s the last frame is 30, at 0.5 s.
    for (int frame = 1; clock + 1.0 / 60 < clip->length; ++frame) {
      unit.animator->Advance(1.0f / 60.0f);
      // Computed from the frame number instead of summed, so rounding errors do not pile up.
      clock = frame / 60.0;
      const float z = PartAt(unit, s.part, 1.0 + clock).z;  // well after any fade
      best = std::max(best, z);
      // The small tolerance keeps a Touch that falls on a frame from slipping to the next one. A
      // float 0.3 is slightly above the double 18 / 60, so without it frame 19 would be taken.
      if (!touched && clock >= touch - 1e-4) {
        atTouch = z;
        touched = true;
      }
      // Picks the frame within half a step of 0.08 s before the Touch. For a Touch at 0.3 s the
      // target is 0.22 s, which frame 13 (0.2167 s) meets and frame 14 (0.2333 s) does not.
      if (std::abs(clock - (touch - 0.08)) < 0.5 / 60) before = z;
    }
    EXPECT_GT(best - rest, 0.05f) << "the strike reaches forward";
    // The margins scale with the reach. For a strike of 0.5, the Touch frame may fall short of the
    // farthest point by 0.011 at most, and the earlier frame must be more than 0.05 behind the
    // Touch.
    EXPECT_GE(atTouch, best - 0.02f * (best - rest) - 1e-3f) << "at its farthest on the Touch";
    EXPECT_LT(before, atTouch - 0.1f * (best - rest)) << "and not yet there just before";
  }
}

TEST_F(ModelPoseTest, AChangeOfClipFadesFromTheLastPoseShown) {
  Unit unit(world_, "RookieNight");
  unit.animator->Advance(0.5f);
  const glm::vec3 standing = PartAt(unit, "HandR", 0.0);
  unit.animator->Play("attack");
  unit.animator->Advance(0.3f);  // the arm is raised high in the attack by now
  // The poser first sees the new clip in this call, so the fade is timed from 0.01. The animator
  // does not advance between this pose and the next, which leaves the fade as the only difference
  // between them.
  const glm::vec3 first = PartAt(unit, "HandR", 0.01);
  const glm::vec3 faded = PartAt(unit, "HandR", 0.01 + ModelPoser::kBlendSeconds);
  // If the finished fade has moved the hand by 0.5, the first frame may have moved it by less than
  // 0.15.
  EXPECT_LT(glm::length(first - standing), glm::length(faded - standing) * 0.3f)
      << "no jump at the change";
  EXPECT_GT(glm::length(faded - standing), 0.3f) << "the attack's pose once the fade is over";
}

TEST_F(ModelPoseTest, TheRunningLayerMovesTheLegsOverACast) {
  Unit unit(world_, "KingdomSwordman");
  unit.animator->Play("attack");
  unit.animator->Advance(0.05f);
  const glm::vec3 castLeg = PartAt(unit, "FootL", 5.0);
  const glm::vec3 castArm = PartAt(unit, "HandR", 5.0);
  unit.animator->SetLayerWeight(1, 1.0f);
  unit.animator->SetBool("run", true);
  unit.animator->Advance(0.2f);  // the legs' layer enters its run, a quarter into the stride
  // Played again so that the attack is sampled 0.05 s in, as it was for castArm; otherwise the
  // arms would differ just because the cast had gone on.
  unit.animator->Play("attack");
  unit.animator->Advance(0.05f);
  const glm::vec3 runningLeg = PartAt(unit, "FootL", 10.0);
  const glm::vec3 runningArm = PartAt(unit, "HandR", 10.0);
  EXPECT_GT(glm::length(runningLeg - castLeg), 0.15f) << "the legs run";
  EXPECT_LT(glm::length(runningArm - castArm), 0.02f) << "the arms keep to the cast";
}

TEST_F(ModelPoseTest, AHitFlashRecoilsAndSettles) {
  Unit unit(world_, "Wolf");
  unit.animator->Advance(0.4f);
  const glm::vec3 rest = PartAt(unit, "Snout", 0.0);
  Material& tint = *unit.renderer->Material();
  tint.rimColor = {8, 8, 8, 1};  // the game's hit flash
  tint.rimSize = 1.0f;
  // The position is not needed, but the call is: it lets the poser notice the flash at 0.02, so
  // the pose at 0.1 shows the recoil under way. The animator stands still from here on, so only
  // the recoil can move the snout.
  PartAt(unit, "Snout", 0.02);  // the frame that first shows it
  const glm::vec3 hit = PartAt(unit, "Snout", 0.1);
  EXPECT_GT(glm::length(hit - rest), 0.04f) << "thrown back by the hit";
  tint.rimColor = {1, 1, 1, 1};
  tint.rimSize = 0.3f;
  EXPECT_LT(glm::length(PartAt(unit, "Snout", 0.6) - rest), 1e-3f) << "and back at rest";
}

TEST_F(ModelPoseTest, LowQualityLeavesDetailsAndWhatHangsOnThemOut) {
  Unit unit(world_, "RookieNight");
  const Model& model = *unit.renderer->model;
  // Only the count is kept from the full pose, so nothing of that result is used after the poser
  // is called again.
  const size_t all = poser_.Pose(*unit.renderer, glm::mat4(1.0f), 0.0, 5).size();
  const auto& low = poser_.Pose(*unit.renderer, glm::mat4(1.0f), 0.0, 1);
  EXPECT_LT(low.size(), all);
  for (const auto& drawn : low) {
    EXPECT_EQ(drawn.part->detail, 1) << drawn.part->name;
    // Walks up to the root, whose parent index is negative. A drawn part whose ancestor was left
    // out would hang in the air, so every ancestor must be of detail 1 too.
    for (int p = drawn.part->parent; p >= 0; p = model.parts[static_cast<size_t>(p)].parent) {
      EXPECT_EQ(model.parts[static_cast<size_t>(p)].detail, 1) << drawn.part->name;
    }
  }
  EXPECT_TRUE(std::any_of(low.begin(), low.end(), [](const auto& d) {
    return d.part->name == "BladeR";
  })) << "the weapon is no detail";
}

// --- pictures ------------------------------------------------------------------------------

constexpr int kCell = 160;

using Mask = std::vector<bool>;

// Marks the pixels whose channel differences from the sheet's background add up to more than 12.
// The slack absorbs rounding: a background channel of 0.5 becomes 127 here but may be drawn as
// 128, which adds only 1 per channel. The mask is stored row by row, at y * width + x.
Mask Silhouette(const PixelImage& image) {
  const glm::vec4& bg = ModelSheet::Background();
  Mask mask(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      const int d = std::abs(p[0] - static_cast<int>(bg.r * 255)) +
                    std::abs(p[1] - static_cast<int>(bg.g * 255)) +
                    std::abs(p[2] - static_cast<int>(bg.b * 255));
      mask[static_cast<size_t>(y) * image.width + x] = d > 12;
    }
  }
  return mask;
}

int Count(const Mask& m) {
  return static_cast<int>(std::count(m.begin(), m.end(), true));
}

class ModelPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because a skip returns from SetUp at once, before a window is created that would
    // need the display.
    REQUIRE_DISPLAY();
    LoadLooks();
    WindowLoopConfig config;
    config.window.hidden = true;
    config.window.width = kCell;
    config.window.height = kCell;
    config.window.vsync = false;
    loop_ = std::make_unique<WindowLoop>(world_, config);
    render_test::PinLoadedLibraries();
    loop_->SetQualityLevel(5);
    sheet_ = std::make_unique<ModelSheet>(world_, *loop_, false);
  }

  World world_;
  std::unique_ptr<WindowLoop> loop_;
  // Built on both the world and the loop, so it is declared last and destroyed first.
  std::unique_ptr<ModelSheet> sheet_;
};

TEST_F(ModelPictureTest, KindsOfDifferentFamiliesCastDifferentSilhouettes) {
  const char* kinds[] = {"Wolf", "KingdomArcher", "DragonHead"};
  std::vector<Mask> masks;
  for (const char* kind : kinds) {
    masks.push_back(Silhouette(sheet_->Shoot(kind, SheetPose::kStanding, kCell)));
    // At least a twentieth of the picture must be covered, 160 * 160 / 20 = 1280 pixels, so that
    // empty pictures cannot pass as different silhouettes.
    EXPECT_GT(Count(masks.back()), kCell * kCell / 20) << kind << " is drawn";
  }
  for (size_t a = 0; a < masks.size(); ++a) {
    for (size_t b = a + 1; b < masks.size(); ++b) {
      int differ = 0, either = 0;
      for (size_t i = 0; i < masks[a].size(); ++i) {
        // `differ` counts pixels that just one of the two masks covers, `either` those that at
        // least one covers. Equal shapes give 0; for a union of 4000 pixels more than 1000 must
        // differ.
        differ += masks[a][i] != masks[b][i];
        either += masks[a][i] || masks[b][i];
      }
      EXPECT_GT(differ, either / 4) << kinds[a] << " and " << kinds[b] << " look alike";
    }
  }
}

TEST_F(ModelPictureTest, AHitFlashLightsEveryPart) {
  // Taken before the tint is set, in the same pose and size, so this mask lines up pixel by pixel
  // with the flash picture and keeps the background out of the count.
  const Mask body = Silhouette(sheet_->Shoot("KingdomKnight", SheetPose::kStanding, kCell));
  sheet_->SetTint({8, 8, 8, 1}, 1.0f);
  const PixelImage flash = sheet_->Shoot("KingdomKnight", SheetPose::kStanding, kCell);
  int white = 0;
  for (int y = 0; y < flash.height; ++y) {
    for (int x = 0; x < flash.width; ++x) {
      const uint8_t* p = flash.At(x, y);
      white += body[static_cast<size_t>(y) * kCell + x] && p[0] > 235 && p[1] > 235 && p[2] > 235;
    }
  }
  EXPECT_GT(white, Count(body) * 6 / 10) << white << " of " << Count(body);
}

TEST_F(ModelPictureTest, QualityOneDrawsLessThanFiveAndFollowsTheDevice) {
  sheet_->Shoot("KingdomMountedPaladin", SheetPose::kStanding, kCell);
  // Held by value, so the figures of the second shot cannot replace them.
  const SceneStats high = loop_->Scene().Stats();
  const int saved = Device::QualityLevel();
  Device::SetQualityLevel(1);
  sheet_->Shoot("KingdomMountedPaladin", SheetPose::kStanding, kCell);
  const SceneStats low = loop_->Scene().Stats();
  EXPECT_EQ(loop_->Scene().Quality().level, 1) << "the window follows the device's level";
  // The level is shared by the whole process, so it is put back for later tests. The check above
  // is an EXPECT, which lets the test go on to this line even when it fails.
  Device::SetQualityLevel(saved);
  EXPECT_LT(low.meshesDrawn, high.meshesDrawn);
  EXPECT_LT(low.triangles, high.triangles);
  // Without this, a picture with nothing drawn would also count as less than the high level.
  EXPECT_GT(low.meshesDrawn, 0);
}

TEST_F(ModelPictureTest, AnAreaShowsItsShapeOnTheGroundLessItsHole) {
  GameObject& area = world_.CreateObject("area");
  auto& decal = area.AddComponent<AreaDecal>();
  decal.color = {0, 1, 0, 1};
  decal.radius = 3.0f;
  decal.innerRadius = 1.2f;
  decal.openTime = 0.0f;
  loop_->SetViewSource([](World&, int w, int h) {
    RenderView view;
    // The small z keeps the view off the exact vertical, where a look rotation has no clear
    // heading.
    view.eye = {0, 12, 0.01f};
    view.view = ViewFromCamera(view.eye, LookRotation(view.eye, glm::vec3(0)));
    view.projection = glm::perspective(glm::radians(40.0f), static_cast<float>(w) / h, 0.1f, 50.f);
    view.clearColor = {0, 0, 0, 1};
    return view;
  });
  const PixelImage image = loop_->Capture(kCell, kCell);
  const auto green = [&](int x, int y) {
    const uint8_t* p = image.At(x, y);
    return p[1] > 60 && p[0] < 40 && p[2] < 40;
  };
  // The circle of radius 3 spans about 2 * 3 / (2 * 12 * tan 20) of the picture: 69 %.
  const int c = kCell / 2;
  // Half the picture, 80 pixels, spans 12 * tan 20 = 4.37 units, about 0.055 per pixel. The points
  // tested lie 40 pixels (2.2 units) and 51 pixels (2.8 units) from the centre, both between the
  // radii 1.2 and 3; the corner point is about 6 units away.
  EXPECT_TRUE(green(c + kCell / 4, c)) << "inside the disc";
  EXPECT_TRUE(green(c - kCell * 32 / 100, c)) << "its rim";
  EXPECT_FALSE(green(c, c)) << "the hole";
  EXPECT_FALSE(green(2, 2)) << "outside";
  loop_->SetViewSource(nullptr);
}

TEST_F(ModelPictureTest, AMovingProjectileLeavesATrail) {
  GameObject& bolt = world_.CreateObject("bolt");
  auto& trail = bolt.AddComponent<TrailRenderer>();
  trail.startColor = {1, 0, 1, 1};
  trail.endColor = {1, 0, 1, 0.5f};
  trail.startWidth = trail.endWidth = 0.6f;
  // Longer than the 0.6 s flown before the picture, so no part of the trail has run out by then.
  trail.time = 2.0f;
  // The bolt is moved by a frame hook, so its place follows the game time as frames pass: x = -4
  // at 0 s and -4 + 8 * 0.6 = 0.8 at the capture.
  loop_->AddFrameHook([&](World& w) {
    bolt.Trans().SetPosition({-4.0f + 8.0f * static_cast<float>(w.Time().Now()), 1, 0});
  });
  loop_->SetViewSource([](World&, int w, int h) {
    RenderView view = FixedView(static_cast<float>(w) / h);
    view.clearColor = {0, 0, 0, 1};
    return view;
  });
  const PixelImage image = loop_->CaptureAt(0.6, kCell, kCell);
  int behind = 0, ahead = 0;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const uint8_t* p = image.At(x, y);
      if (p[0] > 150 && p[2] > 150 && p[1] < 120) {
        // Columns 80 to 120 count for neither side, since the bolt itself ends just right of the
        // middle.
        if (x < kCell / 2) ++behind;
        if (x > kCell * 3 / 4) ++ahead;
      }
    }
  }
  // Seen from behind, -x is on the left: the bolt flew from x = -4 to just right of the middle,
  // so its trail lies on the left and nothing lies far to the right.
  EXPECT_GT(behind + ahead, 60);
  EXPECT_GT(behind, ahead) << "the ribbon lies along the path flown";
  loop_->SetViewSource(nullptr);
}

}  // namespace
}  // namespace engine

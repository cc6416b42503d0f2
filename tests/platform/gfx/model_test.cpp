// Models read from data (parts, parents, bounds, broken records), clip part tracks, the render
// registry and trails: the render-side data the headless game carries but never draws.

#include "platform/gfx/model.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/data/data_error.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/gfx/render_registry.h"
#include "platform/gfx/trail_renderer.h"
#include "platform/scene/world.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

using nlohmann::json;

// Fails unless `run` throws a DataError whose message names `field`.
template <class F>
void ExpectDataError(F&& run, const std::string& field) {
  // Passes only on a DataError; an exception of another type leaves this function and fails the
  // test. The field is looked for anywhere in the message, so a short name such as "parts" is a
  // weak check.
  try {
    run();
    ADD_FAILURE() << "no error for " << field;
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
  }
}

TEST(ModelParse, PartsHangOnEarlierPartsAndTheBoundsHoldThemAll) {
  const ModelPtr model = ModelLibrary::Parse(json::parse(R"({
    "shadowRadius": 0.5,
    "parts": [
      {"name": "Root"},
      {"name": "Body", "parent": "Root", "position": [0, 1, 0], "mesh": "sphere", "radius": 0.5,
       "color": [1, 0, 0, 1]},
      {"name": "Arm", "parent": "Body", "position": [0.5, 0, 0], "rotation": [0, 0, 90],
       "mesh": "capsule", "radius": 0.1, "height": 1, "offset": [0, -0.5, 0], "detail": 3,
       "lower": true}
    ]})"),
                                             "Test", "Test.json");
  ASSERT_EQ(model->parts.size(), 3u);
  EXPECT_FALSE(model->parts[0].hasMesh) << "a part without a mesh is a pivot";
  // Parents are stored as indices into parts, here 1 for Body, and a parent comes before its
  // children.
  EXPECT_EQ(model->parts[2].parent, 1);
  EXPECT_EQ(model->FindPart("Arm"), 2);
  EXPECT_EQ(model->FindPart("Leg"), -1);
  EXPECT_EQ(model->parts[2].detail, 3);
  EXPECT_TRUE(model->parts[2].lower);
  EXPECT_FLOAT_EQ(model->shadowRadius, 0.5f);
  // The arm turned +90 about z hangs to the body's right: its mesh centre is at (1, 1, 0).
  const glm::vec3 arm(1.0f, 1.0f, 0.0f);
  // Body sits at (0, 1, 0) and the arm's pivot at (0.5, 1, 0). Turned by 90 degrees about z, the
  // offset (0, -0.5, 0) becomes (0.5, 0, 0), which gives the centre (1, 1, 0). The 0.5 added is
  // half the capsule's height, and 1e-3 leaves room for rounding.
  EXPECT_LE(glm::length(arm - model->boundsCentre) + 0.5f, model->boundsRadius + 1e-3f);
  EXPECT_LE(glm::length(glm::vec3(0, 1, 0) - model->boundsCentre) + 0.5f,
            model->boundsRadius + 1e-3f);
}

TEST(ModelParse, BrokenRecordsNameTheField) {
  // The fourth case names a parent that exists but comes later in the list, which is refused just
  // as an unknown one would be.
  const struct {
    const char* record;
    const char* field;
  } cases[] = {
      {R"({"parts": []})", "parts"},
      {R"({"parts": [{"mesh": "box"}]})", "parts[0].name"},
      {R"({"parts": [{"name": "A"}, {"name": "A"}]})", "parts[1].name"},
      {R"({"parts": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "parts[0].parent"},
      {R"({"parts": [{"name": "A", "mesh": "torus"}]})", "parts[0].mesh"},
      {R"({"parts": [{"name": "A", "detail": 6}]})", "parts[0].detail"},
      {R"({"parts": [{"name": "A", "radius": -1}]})", "parts[0].radius"},
      {R"({"shadowRadius": -1, "parts": [{"name": "A"}]})", "shadowRadius"},
  };
  for (const auto& c : cases) {
    ExpectDataError([&] { ModelLibrary::Parse(json::parse(c.record), "Broken", "Broken.json"); },
                    c.field);
  }
  json many = {{"parts", json::array()}};
  // The <= makes one part more than allowed. The names differ because a repeated name is an error
  // too, and its message would also contain "parts".
  for (size_t i = 0; i <= Model::kMaxParts; ++i)
    many["parts"].push_back({{"name", std::to_string(i)}});
  ExpectDataError([&] { ModelLibrary::Parse(many, "Many", "Many.json"); }, "parts");
}

TEST(ModelParse, ARendererNamesALibraryModel) {
  // The renderer looks names up in the shared library, so the model must be added before the read.
  // The library is emptied at the end for the tests that follow.
  ModelLibrary::Instance().Add(
      ModelLibrary::Parse(json::parse(R"({"parts": [{"name": "A"}]})"), "Known", "Known.json"));
  World world;
  auto& r = world.CreateObject("Model").AddComponent<MeshRenderer>();
  const json known = json::parse(R"({"model": "Known"})");
  r.Read(FieldReader(known, "Unit.json", "Model", nullptr));
  // Renderers point at the library's model and hold no copy of their own.
  EXPECT_EQ(r.model, ModelLibrary::Instance().Find("Known"));
  const json unknown = json::parse(R"({"model": "Nobody"})");
  ExpectDataError([&] { r.Read(FieldReader(unknown, "Unit.json", "Model", nullptr)); }, "model");
  ModelLibrary::Instance().Clear();
}

TEST(PartTracks, ClipsCarryPoseKeysPerPart) {
  // A key starts with its time, followed by the values: [0.5, -90, 0, 0] is a turn of -90 about x
  // at half a second.
  const auto clip = ParseClip(json::parse(R"({"length": 1, "parts": {
      "Arm": {"rotation": [[0, 0, 0, 0], [0.5, -90, 0, 0]], "alpha": [[1, 0]]},
      "Body": {"scale": [[0, 1], [1, 1, 2, 1]], "position": [[0, 0, 0, 0], [1, 0, 0.5, 0]]}}})"),
                              "Set/attack", "Set.json", "clips.attack");
  ASSERT_EQ(clip->parts.size(), 2u);
  // The parts are told apart by name, so the test doesn't depend on the order the parser keeps
  // them in.
  const PartTrack& arm = clip->parts[0].part == "Arm" ? clip->parts[0] : clip->parts[1];
  const PartTrack& body = clip->parts[0].part == "Arm" ? clip->parts[1] : clip->parts[0];
  // Halfway between the keys at 0 and 0.5, so half of -90: values are blended linearly.
  EXPECT_FLOAT_EQ(arm.rotation.Sample(0.25f).x, -45.0f);
  EXPECT_FLOAT_EQ(arm.alpha.Sample(1.0f).x, 0.0f);
  // A channel the record leaves out stays empty, so it can be told from one that holds a value.
  EXPECT_TRUE(arm.scale.Empty());
  EXPECT_FLOAT_EQ(body.scale.Sample(0.0f).y, 1.0f) << "one value is a uniform scale";
  EXPECT_FLOAT_EQ(body.scale.Sample(1.0f).y, 2.0f);

  // One value after the time is fine for scale, as above, but not for rotation. The alpha key at 2
  // lies past the clip's length of 1.
  const struct {
    const char* record;
    const char* field;
  } broken[] = {
      {R"({"parts": {"Arm": {"spin": [[0, 1, 1, 1]]}}})", "parts.Arm.spin"},
      {R"({"parts": {"Arm": {"rotation": [[0, 1]]}}})", "parts.Arm.rotation[0]"},
      {R"({"length": 1, "parts": {"Arm": {"alpha": [[2, 1]]}}})", "parts.Arm.alpha"},
      {R"({"parts": {"Arm": [0, 1]}})", "parts.Arm"},
  };
  for (const auto& b : broken) {
    ExpectDataError([&] { ParseClip(json::parse(b.record), "Set/x", "Set.json", "clips.x"); },
                    b.field);
  }
}

TEST(AnimatorView, TellsTheClipTheTimeAndEveryNewEntry) {
  // The controller and clips go into the library shared by the process, under a name of this
  // test's own.
  AnimLibrary& library = AnimLibrary::Instance();
  library.AddController("ViewTest", json::parse(R"({"layers": [
      {"name": "Base Layer", "default": "idle", "states": [{"name": "idle", "loop": true},
                                                           {"name": "swing"}]},
      {"name": "Legs", "weight": 0, "default": "none", "states": [{"name": "none"},
                                                                  {"name": "walk"}]}]})"));
  library.AddClips("ViewTest",
                   json::parse(R"({"clips": {"idle": {"length": 2}, "swing": {"length": 1},
      "none": {"length": 1}, "walk": {"length": 1}}})"));
  World world;
  auto& animator = world.CreateObject("unit").AddComponent<Animator>();
  animator.Bind("ViewTest", "ViewTest");
  // Idle loops over 2 seconds, so 2.5 is past its end. The view must report 2.5 and not the
  // wrapped 0.5.
  animator.Advance(2.5f);
  // Taken as a value, so its entry count can still be compared after the animator has moved on.
  Animator::LayerView idle = animator.View(0);
  ASSERT_NE(idle.clip, nullptr);
  EXPECT_EQ(idle.clip, animator.Clip("idle"));
  EXPECT_TRUE(idle.loop);
  EXPECT_NEAR(idle.time, 2.5, 1e-6) << "unwrapped";
  EXPECT_FLOAT_EQ(idle.weight, 1.0f) << "the base layer always counts fully";

  animator.Play("swing");
  animator.Advance(0.25f);
  const Animator::LayerView swing = animator.View(0);
  EXPECT_EQ(swing.clip, animator.Clip("swing"));
  EXPECT_FALSE(swing.loop);
  EXPECT_FALSE(swing.isDefault);
  EXPECT_NE(swing.entries, idle.entries);
  animator.Play("swing");  // the same state again: a new entry
  // Clip and state are unchanged here; the entry count is what tells a viewer that the swing began
  // anew.
  EXPECT_NE(animator.View(0).entries, swing.entries);
  EXPECT_DOUBLE_EQ(animator.View(0).time, 0.0);

  // Legs was never played, so it is still in its default state with the weight of 0 from the data.
  const Animator::LayerView legs = animator.View(1);
  EXPECT_TRUE(legs.isDefault);
  EXPECT_FLOAT_EQ(legs.weight, 0.0f);
  // The controller has two layers; an index past them gives a view without a clip, so callers must
  // check for null.
  EXPECT_EQ(animator.View(5).clip, nullptr) << "no such layer";
}

TEST(RenderRegistry, RenderersJoinWhileActiveAndEnabledWithoutAllocatingWhenWarm) {
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 200; ++i) {
    GameObject& o = world.CreateObject("fx" + std::to_string(i));
    o.AddComponent<MeshRenderer>();
    o.AddComponent<ParticleEmitter>();
    objects.push_back(&o);
  }
  RenderRegistry& registry = world.Get<RenderRegistry>();
  EXPECT_EQ(registry.Meshes().size(), 200u);
  EXPECT_EQ(registry.Emitters().size(), 200u);

  objects[3]->SetActive(false);
  objects[7]->GetComponent<MeshRenderer>()->SetEnabled(false);
  world.Destroy(*objects[9]);
  // The count below needs the destroyed object gone, so the pending destruction is carried out
  // first.
  world.FlushDestroyed();
  // Objects 3 and 9 lose both components and 7 only its mesh renderer: 200 - 3 = 197 meshes and
  // 200 - 2 = 198 emitters.
  EXPECT_EQ(registry.Meshes().size(), 197u);
  EXPECT_EQ(registry.Emitters().size(), 198u);
  for (const MeshRenderer* r : registry.Meshes()) {
    EXPECT_TRUE(r->IsActiveAndEnabled());
  }

  // Pooled objects going out and coming back, as in a fight.
  AllocScope scope;
  // Starts at 10 to leave the three changed objects alone: 3 and 7 would come back into the
  // counts, and the pointer to 9 is no longer valid.
  for (int round = 0; round < 3; ++round) {
    for (int i = 10; i < 200; ++i) objects[static_cast<size_t>(i)]->SetActive(false);
    for (int i = 10; i < 200; ++i) objects[static_cast<size_t>(i)]->SetActive(true);
  }
  // Zero means something only where allocations are really counted, so the check is skipped
  // elsewhere.
  if (AllocCounter::Active()) {
    EXPECT_EQ(scope.Allocations(), 0u);
  }
  // Three rounds of leaving and joining neither lose a renderer nor enter one twice.
  EXPECT_EQ(registry.Meshes().size(), 197u);
}

TEST(TrailRenderer, PointsFollowTheHeadAndExpire) {
  World world;
  GameObject& bolt = world.CreateObject("bolt");
  auto& trail = bolt.AddComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.minDistance = 0.5f;
  trail.maxPoints = 4;
  // The point at 0 is kept. The next two samples lie within 0.5 of it, so they share one entry,
  // the moving head, and two points remain.
  trail.Sample({0, 0, 0}, 0.0);
  trail.Sample({0, 0, 0.1f}, 0.02);
  trail.Sample({0, 0, 0.2f},
               0.04);  // closer than minDistance to the last kept point: moves the head
  ASSERT_EQ(trail.Points().size(), 2u);
  EXPECT_FLOAT_EQ(trail.Points().back().position.z, 0.2f);
  // The samples run from z = 1 at 0.05 to z = 6 at 0.10. All points are younger than 0.3 seconds,
  // so it is maxPoints and not age that cuts the trail to 4.
  for (int i = 1; i <= 6; ++i) trail.Sample({0, 0, 1.0f * static_cast<float>(i)}, 0.04 + 0.01 * i);
  EXPECT_EQ(trail.Points().size(), 4u) << "at most maxPoints";
  EXPECT_FLOAT_EQ(trail.Points().back().position.z, 6.0f);
  // The youngest earlier point dates from 0.10 and is 0.9 seconds old by now, three times the
  // limit, so only the new head is left.
  trail.Sample({0, 0, 7.0f}, 1.0);
  EXPECT_EQ(trail.Points().size(), 1u) << "points older than the trail's time go";

  bolt.SetActive(false);
  bolt.SetActive(true);
  EXPECT_TRUE(trail.Points().empty()) << "a reactivated projectile starts a fresh trail";
}

}  // namespace
}  // namespace engine

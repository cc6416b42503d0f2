/*
 * Checks which object receives pointer presses, drags, exits and releases, from interface elements
 * down to scene objects behind them. A test lays out boxes, attaches probes that write to a shared
 * log, queues timed events on the scripted source and then runs frames; the log must hold the
 * expected events in order. Events have to be queued before the frame that reads them. Where a
 * press misses the interface, a picker gets a ray from the camera and names the scene object.
 */
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas_group.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

using testing::PointerProbe;
using testing::UiFixture;

constexpr float kFrame = 0.02f;

class PointerDispatchTest : public ::testing::Test {
 protected:
  // The canvas is made by ui, so ui must stay declared before canvas: members are initialised in
  // order of declaration.
  PointerDispatchTest() : canvas(ui.MakeCanvas("canvas")) {
    script = &ui.world.Get<Input>().UseSource<ScriptedInput>();
  }
  // All probes share one log, so the order of events between different objects can be compared as
  // well.
  PointerProbe& Probe(GameObject& object) { return object.AddComponent<PointerProbe>(&log); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) ui.world.Frame(kFrame);
  }
  // Frame k (1-based from the start) reads the input due by k * kFrame.
  double At(int frame) const { return frame * kFrame; }
  // Counts from the current unscaled time, for tests that queue more input after some frames have
  // run; At() counts from the start and would then give times already past.
  double Next(int k = 1) const { return ui.world.Time().UnscaledNow() + k * kFrame; }

  UiFixture ui;
  Canvas& canvas;
  ScriptedInput* script;
  std::vector<std::string> log;
};

TEST_F(PointerDispatchTest, PressGoesToTheTopmostElementThatTakesTouches) {
  GameObject& back = ui.Box("back", canvas.Object(), {0, 0}, {200, 200});
  GameObject& front = ui.Box("front", canvas.Object(), {50, 50}, {100, 100});
  Probe(back);
  Probe(front);
  // setup changes the front box for one case, and expected is the first log entry after the press.
  struct Case {
    const char* name;
    void (*setup)(GameObject& front);
    const char* expected;
  };
  const Case cases[] = {
      {"front takes it", [](GameObject&) {}, "front:down"},
      {"front ignores touches",
       [](GameObject& f) { f.GetComponent<Image>()->raycastTarget = false; }, "back:down"},
      {"front's group lets touches through",
       [](GameObject& f) { f.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "back:down"},
      {"front's graphic disabled",
       [](GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); }, "back:down"},
      {"front inactive", [](GameObject& f) { f.SetActive(false); }, "back:down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one front box, so what the previous case switched off is restored before the
    // next setup. The group exists only once the third case has added it, hence the null check.
    front.SetActive(true);
    front.GetComponent<Image>()->raycastTarget = true;
    front.GetComponent<Image>()->SetEnabled(true);
    if (auto* g = front.GetComponent<CanvasGroup>()) g->blocksRaycasts = true;
    c.setup(front);
    log.clear();
    // The point (100, 100) lies in both boxes, as front covers 50 to 150 and back 0 to 200. The
    // release in the second frame ends the press, so the next case starts with none.
    script->Press(Next(1), {100, 100}).Release(Next(2), {100, 100});
    RunFrames(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], c.expected);
  }
}

TEST_F(PointerDispatchTest, RaycastListsEveryHitTopmostFirstAcrossCanvases) {
  GameObject& a = ui.Box("a", canvas.Object(), {0, 0}, {100, 100});
  ui.Box("b", a, {0, 0}, {100, 100});
  Canvas& overlay = ui.MakeCanvas("overlay", 5);
  ui.Box("top", overlay.Object(), {0, 0}, {100, 100});
  GameObject& late = ui.Box("late", canvas.Object(), {0, 0}, {100, 100});
  late.Trans().SetAsFirstSibling();  // drawn first, so hit last
  std::vector<UiHit> hits;
  ui.world.Get<Input>().RaycastUi({10, 10}, hits);
  std::vector<std::string> names;
  for (const UiHit& h : hits) names.push_back(h.object->Name());
  // The overlay canvas comes before everything on the other one. There the child b is drawn over
  // its parent a, and late was moved behind both.
  EXPECT_EQ(names, (std::vector<std::string>{"top", "b", "a", "late"}));

  // The vector still holds four hits from the first call; a miss must leave it empty.
  ui.world.Get<Input>().RaycastUi({150, 150}, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(PointerDispatchTest, PressOnAPlainGraphicReachesTheNearestBehaviourAbove) {
  GameObject& button = ui.Box("button", canvas.Object(), {0, 0}, {100, 100}, false);
  ui.Box("face", button, {0, 0}, {100, 100});
  Probe(button);
  // The face is hit but has no probe, so the press climbs to its parent.
  script->Press(At(1), {10, 10});
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"button:down"}));
}

TEST_F(PointerDispatchTest, DragAndReleaseStayWithThePressedElement) {
  GameObject& stick = ui.Box("stick", canvas.Object(), {0, 0}, {100, 100});
  GameObject& other = ui.Box("other", canvas.Object(), {300, 0}, {100, 100});
  PointerProbe& probe = Probe(stick);
  Probe(other);
  script->Press(At(1), {50, 50})
      .MoveTo(At(2), {80, 50})
      .MoveTo(At(3), {350, 50})  // leaves the stick, over the other element
      .MoveTo(At(3), {350, 50})  // no movement: no drag
      .MoveTo(At(4), {360, 60})
      .Release(At(5), {360, 60});
  RunFrames(5);
  // Frame 2 gives the first drag. Frame 3 gives one drag and then the exit, since the repeated
  // move adds nothing. Frame 4 drags on outside the box, and the release still goes to stick
  // although the pointer is over other, which logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"stick:down", "stick:drag", "stick:drag", "stick:exit",
                                           "stick:drag", "stick:up"}));
  EXPECT_EQ(probe.last.position, glm::vec2(360, 60));
  EXPECT_EQ(probe.last.pressPosition, glm::vec2(50, 50));
  EXPECT_FALSE(ui.world.Get<Input>().PressTarget(0));
}

TEST_F(PointerDispatchTest, DragDeltaIsTheMoveSinceThePreviousEvent) {
  GameObject& stick = ui.Box("stick", canvas.Object(), {0, 0}, {500, 500});
  PointerProbe& probe = Probe(stick);
  script->Press(At(1), {50, 50}).Drag(At(2), At(3), {50, 50}, {250, 150}, 2);
  RunFrames(3);
  // Two steps cover (200, 100) in total, so the last delta is half of that and not the whole
  // distance from the press.
  EXPECT_EQ(probe.last.delta, glm::vec2(100, 50));
  EXPECT_EQ(probe.last.position, glm::vec2(250, 150));
}

TEST_F(PointerDispatchTest, FocusLossReleasesPressesAndButtons) {
  GameObject& stick = ui.Box("stick", canvas.Object(), {0, 0}, {100, 100});
  Probe(stick);
  Input& input = ui.world.Get<Input>();
  script->Press(At(1), {10, 10}).LoseFocus(At(2)).Release(At(3), {10, 10});
  RunFrames(1);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  RunFrames(1);
  // Losing focus in frame 2 acts as a release: the button reads as up and the probe logs its up
  // event.
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"stick:down", "stick:up"}))
      << "the late release finds no press";
  EXPECT_FALSE(input.GetMouseButtonUp(0));
}

// Picks the object standing nearest the point where the ray meets the ground (within 1 unit).
class GroundPicker : public PointerPicker {
 public:
  explicit GroundPicker(std::vector<GameObject*> objects) : objects_(std::move(objects)) {}
  // Takes the first listed object in range whose layer is in the mask. A ray that is level or
  // points upward never comes down to y = 0 and picks nothing, which also keeps the division below
  // from having a zero divisor.
  GameObject* Pick(const Ray& ray, float, uint32_t layerMask) override {
    if (ray.direction.y >= 0) return nullptr;
    // Solves origin.y + t * direction.y = 0 for t: from height 20 with direction.y = -0.8, t is
    // 25.
    const glm::vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    for (GameObject* o : objects_) {
      const bool layerOk = (layerMask & (1u << o->Layer())) != 0;
      if (layerOk && glm::distance(o->Trans().Position(), ground) < 1.0f) return o;
    }
    return nullptr;
  }

 private:
  // Plain pointers that the picker does not own; the objects must outlive it.
  std::vector<GameObject*> objects_;
};

TEST_F(PointerDispatchTest, PressesThatMissTheInterfacePickSceneObjects) {
  GameObject& camObject = ui.world.CreateObject("camera");
  camObject.SetTag("MainCamera");
  camObject.Trans().SetPosition({0, 20, -15});
  camObject.Trans().LookAt({0, 0, 0});
  Camera& camera = camObject.AddComponent<Camera>();
  // Clears bit 9 of the mask, the layer that the hidden object is put on below.
  camera.cullingMask &= ~(1u << 9);

  GameObject& unit = ui.world.CreateObject("unit");
  unit.Trans().SetPosition({2, 0, 1});
  GameObject& hidden = ui.world.CreateObject("hidden");
  hidden.SetLayer(9);
  hidden.Trans().SetPosition({-3, 0, 0});
  Probe(unit);
  Probe(hidden);
  ui.world.Get<Input>().SetPicker(
      std::make_unique<GroundPicker>(std::vector<GameObject*>{&unit, &hidden}));

  const glm::vec3 u = camera.WorldToScreenPoint(unit.Trans().Position());
  const glm::vec3 h = camera.WorldToScreenPoint(hidden.Trans().Position());
  const glm::vec2 onUnit(u.x, u.y);
  // A button away from the unit's screen spot for now.
  GameObject& button = ui.Box("button", canvas.Object(), onUnit - glm::vec2(400, 0), {50, 50});
  Probe(button);

  // The press stays with the unit as it does with an interface element: the long move in frame 3
  // logs a drag and an exit, and the release off the unit still reaches it.
  script->Press(At(1), onUnit)
      .MoveTo(At(2), onUnit + glm::vec2(3, 0))    // still on the unit
      .MoveTo(At(3), onUnit + glm::vec2(300, 0))  // off it
      .Release(At(4), onUnit + glm::vec2(300, 0))
      .Press(At(5), {h.x, h.y})  // a layer the camera leaves out: nothing
      .Release(At(6), {h.x, h.y});
  RunFrames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"unit:down", "unit:drag", "unit:drag", "unit:exit",
                                           "unit:up"}));

  // Now the button covers the unit: the interface hides the scene behind it.
  log.clear();
  // Half the button's size of 50 is taken off each axis, which centres it on the unit's screen
  // spot.
  button.GetComponent<RectTransform>()->SetAnchoredPosition(onUnit - glm::vec2(25, 25));
  script->Press(Next(1), onUnit).Release(Next(2), onUnit);
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up"}));
}

// The default picker casts against the physics volumes, triggers included.
TEST_F(PointerDispatchTest, DefaultPickerFindsTriggerVolumesThroughPhysics) {
  // The result is not used; the call asks the world for its physics before the collider is added
  // and the first pick is made.
  ui.world.Get<Physics>();
  GameObject& camObject = ui.world.CreateObject("camera");
  camObject.Trans().SetPosition({0, 20, -15});
  camObject.Trans().LookAt({0, 0, 0});
  Camera& camera = camObject.AddComponent<Camera>();

  GameObject& unit = ui.world.CreateObject("unit");
  unit.Trans().SetPosition({-2, 0, 3});
  GameObject& body = ui.world.CreateObject("body", &unit.Trans());
  BoxCollider& box = body.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {1, 2, 1};
  box.center = {0, 1, 0};
  Probe(unit);  // the volume's object has no behaviour: the press goes up to the unit

  // Aims at the middle of the volume: the unit at (-2, 0, 3) plus the box centre (0, 1, 0).
  const glm::vec3 s = camera.WorldToScreenPoint({-2, 1, 3});
  script->Press(At(1), {s.x, s.y}).Release(At(2), {s.x, s.y});
  // The second press is 200 pixels to the side and misses the volume, so it adds nothing to the
  // log.
  script->Press(At(3), {s.x + 200, s.y}).Release(At(4), {s.x + 200, s.y});
  RunFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"unit:down", "unit:up"}));
}

// Counts drags without allocating.
struct DragCounter : Behaviour {
  int drags = 0;
  void OnPointerDrag(const PointerEvent&) override { ++drags; }
};

TEST_F(PointerDispatchTest, SteadyDraggingOverTheInterfaceAllocatesNothing) {
  GameObject& stick = ui.Box("stick", canvas.Object(), {0, 0}, {400, 400});
  // The first boxes lie along the pointer's path at y = 5, so hits fall on children without
  // behaviours and the drag still has to reach stick.
  for (int i = 0; i < 20; ++i) ui.Box("deco", stick, {10.0f * i, 0}, {10, 10});
  DragCounter& counter = stick.AddComponent<DragCounter>();
  script->Press(At(1), {5, 5});
  // All moves are queued before the scope opens, so growth of the script's own storage is not
  // counted.
  for (int f = 2; f <= 40; ++f) script->MoveTo(At(f), {5.0f + f, 5});
  RunFrames(10);  // warm: the buffers have grown to their working size
  AllocScope scope;
  RunFrames(30);
  EXPECT_EQ(scope.Allocations(), 0u);
  // Frames 2 to 40 each hold one move: 9 drags while warming up and 30 while allocations are
  // counted.
  EXPECT_EQ(counter.drags, 39);
}

}  // namespace
}  // namespace engine

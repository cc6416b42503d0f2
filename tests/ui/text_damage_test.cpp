// Floating combat text: a hit starts a number over its unit, it fades, rises faster with time
// and with the unit's size on the screen, keeps its place when its unit is too far away, and
// returns to the pool; the five paths are drawn evenly; a warm fight full of numbers allocates
// nothing.

#include <array>
#include <cmath>

#include "core/pool_manager.h"
#include "hud_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/util/alloc_counter.h"

namespace game::testing {
namespace {

// Each test starts numbers over a unit, by a real hit or by calling ShowDamageText, then steps the
// world and reads the text object itself. The newest text stands last in the list of live texts,
// and one that has faded leaves the list and is parked in the pool, switched off but still
// readable. Most numbers checked here follow from the frame length of 0.02 s, so a change to the
// fade rate or the step moves them together.
const glm::vec4 kOrange{1.0f, 0.5f, 0.0f, 1.0f};

class TextDamageTest : public HudTest {
 protected:
  // From the side, orthographic: 20 pixels per world unit on the 1280-pixel-high screen, so
  // two world units at any unit cover 40 pixels.
  engine::Camera& SideCamera() {
    // 32 is half the height the camera sees: 64 units over 1280 pixels give the 20 pixels per
    // unit.
    return MainCamera(glm::vec3(0, 1, -10), glm::vec3(0, 1, 0), true, 32.0f);
  }
  TextDamage& Only() {
    EXPECT_EQ(Texts().texts.size(), 1u);
    return *Texts().texts.back().Get();
  }
  // Starts a text without a hit, so the unit's hit points stay as they are, and returns the entry
  // just added at the back of the list.
  TextDamage& Start(UnitBace& unit, glm::vec4 colour = glm::vec4(1.0f), int size = 100) {
    ShowDamageText("-7", &unit.Trans(), colour, size);
    return *Texts().texts.back().Get();
  }
};

TEST_F(TextDamageTest, AHitStartsItsNumberOverTheVictimAndAHiddenEnemyShowsNone) {
  SideCamera();
  UnitBace& attacker = Unit("Wolf", &game.Gm().friendsList, glm::vec3(-2, 0, 0));
  UnitBace& victim = Enemy(glm::vec3(0, 0, 0));
  victim.TakeDamage(100, &attacker, DamageType::attack);
  TextDamage& text = Only();
  EXPECT_EQ(text.m_text, "-100");
  EXPECT_EQ(text.m_Color, kOrange);
  EXPECT_EQ(text.m_Size, 100);
  EXPECT_EQ(text.Trans().Parent(), &Texts().Trans()) << "under the HUD's canvas";
  EXPECT_EQ(text.Trans().SiblingIndex(), 0u) << "beneath the other elements";
  EXPECT_FALSE(text.m_Text->Enabled()) << "not drawn before it is placed";

  game.world.Frame(0.02f);
  ASSERT_TRUE(text.m_Text->Enabled());
  EXPECT_EQ(text.m_Text->text, "-100");
  EXPECT_EQ(text.m_Text->color.r, 1.0f);
  EXPECT_EQ(text.m_Text->fontSize, 60) << "(100 + 40 / 2) / 2";
  EXPECT_TRUE(text.ani->IsPlaying());

  // Only one frame has passed, so the first number is still live and the count stays at 1 if the
  // second hit adds none.
  victim.isInsideGrass = true;
  victim.TakeDamage(100, &attacker, DamageType::attack);
  EXPECT_EQ(Texts().texts.size(), 1u) << "an enemy hidden in grass shows no number";
}

TEST_F(TextDamageTest, TheFontGrowsWithTheUnitsSizeOnTheScreen) {
  struct Case {
    const char* camera;
    glm::vec3 at, target;
    int screenSize, fontSize;
  };
  // Seen from the side, the unit's two world units cover 40 pixels, giving (100 + 40 / 2) / 2 =
  // 60. From straight above, both ends fall on one point, so the size is 0 and the font is 100 / 2
  // = 50. The tiny z offset keeps the view from being exactly parallel to the up axis.
  const Case cases[] = {
      {"side", {0, 1, -10}, {0, 1, 0}, 40, 60},
      {"straight down", {0, 20, 0}, {0, 0, 0.0001f}, 0, 50},
  };
  UnitBace& unit = Enemy(glm::vec3(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera);
    engine::Camera& camera = MainCamera(c.at, c.target, true, 32.0f);
    // The camera kept from the case before has been destroyed, so it must not be used again.
    Texts().MCamera = nullptr;  // found again on the next pass
    TextDamage& text = Start(unit);
    game.world.Frame(0.02f);
    EXPECT_EQ(Texts().ScreenPosition(unit.Trans()), c.screenSize);
    EXPECT_EQ(text.m_Text->fontSize, c.fontSize);
    game.world.Destroy(camera.Object());
    // 0.8 s outlasts the 0.67 s life of an opaque text, so the next case starts with none left.
    Frames(40);
  }
}

TEST_F(TextDamageTest, ATextFadesByOneAndAHalfPerSecondAndGoesBackToThePool) {
  SideCamera();
  UnitBace& unit = Enemy(glm::vec3(0));
  struct Case {
    float alpha;
    int lastFrameShown;  // 0.02 s frames
  };
  // Alpha falls by 1.5 * 0.02 = 0.03 a frame. From 0.5, 16 frames leave 0.02 and the 17th ends it;
  // from 1.0, 33 frames leave 0.01 and the 34th ends it.
  for (const Case c : {Case{0.5f, 16}, Case{1.0f, 33}}) {
    SCOPED_TRACE(c.alpha);
    TextDamage& text = Start(unit, glm::vec4(1, 1, 1, c.alpha));
    const std::string& name = text.Object().Name();
    // Counted after the text has left the pool, so its return adds exactly one.
    const size_t parked = PoolManager::Instance().ParkedCount(name);
    Frames(c.lastFrameShown);
    ASSERT_EQ(Texts().texts.size(), 1u) << "still fading";
    EXPECT_NEAR(text.LayoutRoot->alpha, c.alpha - 0.03f * c.lastFrameShown, 1e-4f);
    Frames(1);
    EXPECT_TRUE(Texts().texts.empty()) << "gone after alpha / 1.5 seconds";
    EXPECT_FALSE(text.Object().ActiveSelf());
    EXPECT_EQ(PoolManager::Instance().ParkedCount(name), parked + 1);
  }
}

TEST_F(TextDamageTest, ATextOverAUnitTooFarAwayFadesWhereItWas) {
  SideCamera();
  UnitBace& unit = Enemy(glm::vec3(0));
  TextDamage& text = Start(unit);
  // The text needs a place first, or there would be nothing to keep. Its anchor and its offset are
  // both compared, since together they fix where it is drawn.
  Frames(2);
  const glm::vec2 anchor = text.Rect->AnchorMin();
  const glm::vec2 position = text.Rect->AnchoredPosition();
  unit.Trans().SetPosition(glm::vec3(0, 0, 100));  // 110 from the camera
  const float alpha = text.LayoutRoot->alpha;
  Frames(3);
  EXPECT_EQ(text.Rect->AnchorMin(), anchor);
  EXPECT_EQ(text.Rect->AnchoredPosition(), position);
  EXPECT_LT(text.LayoutRoot->alpha, alpha) << "it keeps fading";
}

TEST_F(TextDamageTest, TextsRiseFasterAsTimeGoesOn) {
  SideCamera();
  UnitBace& unit = Enemy(glm::vec3(0));
  // The loop lasts 1 s, and a text of alpha 1 would be gone after 0.67 s.
  TextDamage& text = Start(unit, glm::vec4(1, 1, 1, 2));  // lives 1.33 s
  // The path is otherwise drawn at random, and one with sideways movement would break the last
  // check.
  text.movement = TextDamageWay::Up;
  float last = text.Ycountervail, lastRise = 0.0f;
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Ten frames of 0.025 s make a quarter of a second, so four quarters bring the speed from 10
    // to 11.5.
    Frames(10, 0.025f);
    const float rise = text.Ycountervail - last;
    EXPECT_GT(rise, lastRise) << "quarter " << quarter;
    last = text.Ycountervail;
    lastRise = rise;
  }
  EXPECT_NEAR(text.Yquickness, 11.5f, 1e-3f) << "10 + 1.5 per second";
  EXPECT_EQ(text.Xcountervail, 0.0f) << "straight up";
}

TEST_F(TextDamageTest, TheFivePathsAreDrawnEvenly) {
  UnitBace& unit = Enemy(glm::vec3(0));
  std::array<int, 5> counts{};
  constexpr int kTexts = 250;
  // The path's value is the index, so the enum must stay within 0 to 4 for this array.
  for (int i = 0; i < kTexts; ++i) ++counts[static_cast<size_t>(Start(unit).movement)];
  // The standard deviation is the root of 250 * 0.2 * 0.8, about 6.3, and four of them are about
  // 25 on either side of 50.
  for (size_t way = 0; way < counts.size(); ++way) {
    // 50 expected each; a spread of four standard deviations.
    EXPECT_GT(counts[way], 25) << "path " << way;
    EXPECT_LT(counts[way], 75) << "path " << way;
  }
}

TEST_F(TextDamageTest, AWarmFightWithANumberOnEveryHitAllocatesNothing) {
  // Without a working counter, zero allocations would prove nothing.
  ASSERT_TRUE(engine::AllocCounter::Active());
  MainCamera(glm::vec3(0, 18, -14), glm::vec3(0, 0, 0));
  std::vector<UnitBace*> sides[2];
  // Each side stands in two rows of ten, as i / 10 is a whole-number division. The huge hit points
  // keep units from dying, which would change the fight midway.
  for (int i = 0; i < 20; ++i) {
    const float x = static_cast<float>(i % 10) - 4.5f;
    sides[0].push_back(&Unit("Wolf", &game.Gm().friendsList, glm::vec3(x, 0, -2 - i / 10), 1e8));
    sides[1].push_back(&Enemy(glm::vec3(x, 0, 2 + i / 10), 1e8));
  }
  // Every unit strikes a foe every 0.5 s, a few each frame, each hit with its number.
  int turn = 0;
  // The parity of turn picks the striking side, and the step of 7 spreads the hits over the other.
  // The counter lives outside the lambda, so the second fight goes on where the first stopped.
  auto fight = [&](float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
      for (int k = 0; k < 2; ++k, ++turn) {
        UnitBace* striker = sides[turn % 2][(turn / 2) % 20];
        UnitBace* struck = sides[1 - turn % 2][(turn * 7) % 20];
        struck->TakeDamage(50, striker, DamageType::attack);
      }
      game.world.Frame(0.02f);
    }
  };
  // The first fight fills the pool and grows the buffers. At two hits a frame and 34 frames of
  // life, about 68 texts are live well before it ends.
  fight(3.0f);
  const int shownBefore = LastDamageText().count;
  const size_t objects = game.world.ObjectCount();
  // Opened after the counts are read, so it measures the second fight alone.
  engine::AllocScope scope;
  fight(3.0f);
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(game.world.ObjectCount(), objects) << "the pool's texts are reused";
  // 150 frames with two hits each make 300 numbers, so the bound leaves a small margin.
  EXPECT_GE(LastDamageText().count - shownBefore, 290);
  EXPECT_GE(Texts().texts.size(), 30u) << "numbers are live on the screen";
}

}  // namespace
}  // namespace game::testing

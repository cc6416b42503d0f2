// The UI manager's tip line and room banner, and the option screen as the pause: Escape and the
// loss of focus open it (only where the window asks for it), its close button and Escape close
// it, and closing always lets play run at time scale 1.

#include "hud_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "runes/rune_manager.h"
#include "runes/ui_game_over.h"

namespace game::testing {
namespace {

// Checks what the UI manager shows and how the option screen stops play, reading the outcome from
// live objects, their texts and the world's time scale. Input is scripted at offsets from Now(),
// and Frames(n) then runs 0.02 s frames so that the events arrive. Opening the option screen sets
// the time scale to 0 and closing it sets it to 1, so tests of the screen check both together. The
// fixture's small readers fetch the current state at each call, which lets a test compare before
// and after.
class UIManagerTest : public HudTest {
 protected:
  bool BannerShown() const { return ui->SpawnShowRow.obj.Get()->ActiveSelf(); }
  const std::string& BannerText() const { return ui->SpawnShowRow.text->text; }
  float TimeScale() const { return game.world.Time().TimeScale(); }
};

TEST_F(UIManagerTest, TheBannerAfterEachRoomCount) {
  struct Case {
    int rooms;
    const char* text;  // nullptr: no banner
  };
  const Case cases[] = {{0, nullptr},
                        {1, "クリア"},
                        {2, "クリア"},
                        {3, "強敵襲来！！"},
                        {4, nullptr},
                        {7, "強敵襲来！！"},
                        {8, nullptr},
                        {19, "強敵襲来！！"},
                        {20, nullptr},
                        {22, "クリア"},
                        {23, "ラストバトル！！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rooms);
    // Hiding first keeps a banner left by the previous case from passing for this one; the text is
    // then saved because a count without a banner must leave even the old wording alone.
    ui->SpawnShowRow.Hide();
    const std::string before = BannerText();
    ui->SpawnShowRow.Show(c.rooms);
    if (!c.text) {
      EXPECT_FALSE(BannerShown());
      EXPECT_FALSE(ui->SpawnShowRow.Shown());
      EXPECT_EQ(BannerText(), before) << "nothing changes";
      // The checks below need a text: comparing a std::string with a null pointer is undefined.
      continue;
    }
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(BannerText(), c.text);
    EXPECT_EQ(ui->SpawnShowRow.Text(), c.text);
  }
}

TEST_F(UIManagerTest, ShowingTheBannerOrTheTipAgainOnlyChangesTheText) {
  ui->SpawnShowRow.Show(3);
  const engine::ClipPlayer* clip = ui->SpawnShowRow.obj.Get()->GetComponent<engine::ClipPlayer>();
  ASSERT_NE(clip, nullptr);
  Frames(25);  // half a second into the banner's clip
  const float played = clip->Time();
  EXPECT_GT(played, 0.4f);
  ui->SpawnShowRow.Show(5);
  EXPECT_EQ(BannerText(), "クリア");
  EXPECT_TRUE(BannerShown());
  // No frame runs between the two readings of the clip, so a restart would show as a time below
  // the half second already played.
  EXPECT_GE(clip->Time(), played) << "the banner is not started over";

  ui->tips.Show("異世界の扉へ進もう！！");
  ui->tips.Show("一つ目のマップ");
  EXPECT_EQ(ui->tips.text->text, "一つ目のマップ");
  EXPECT_TRUE(ui->tips.obj.Get()->ActiveSelf());
  ui->tips.Hide();
  ui->tips.Hide();
  EXPECT_FALSE(ui->tips.obj.Get()->ActiveSelf());
  EXPECT_FALSE(ui->tips.Shown());
}

TEST_F(UIManagerTest, TheDefaultTipHasTwoLines) {
  ui->tips.Show();
  EXPECT_EQ(ui->tips.text->text, "光る者が召喚を待っておる。\nその者たちへタッチを...");
  EXPECT_TRUE(ui->tips.obj.Get()->ActiveSelf());
  const glm::vec2 size = engine::Gui::CalcSize(ui->tips.text->text);
  // The height is exact, one label font size for each line, so a lost line break would halve it.
  EXPECT_EQ(size.y, 2.0f * engine::GuiStyle::Label().fontSize) << "two lines";
}

TEST_F(UIManagerTest, EscapeAndFocusLossPauseAndEscapeOrTheButtonResume) {
  UIManager::SetPauseKeys(true);
  const double t = Now();
  const glm::vec2 close = CentreOf("OptionCanvas/Panel/Window/Close");
  // With 0.02 s frames the four Frames calls below end at about t + 0.08, 0.16, 0.26 and 0.42.
  // Each stretch therefore holds one event that matters: Escape at 0.05, Escape at 0.15, the focus
  // loss at 0.25 and the click at 0.35 to 0.37. Moving an event or a frame count shifts what the
  // checks see.
  Script()
      .KeyDown(t + 0.05, engine::Key::kEscape)
      .KeyUp(t + 0.07, engine::Key::kEscape)
      .KeyDown(t + 0.15, engine::Key::kEscape)
      .KeyUp(t + 0.17, engine::Key::kEscape)
      .LoseFocus(t + 0.25)
      .Press(t + 0.35, close)
      .Release(t + 0.37, close);
  Frames(4);
  ASSERT_TRUE(Options().Shown()) << "Escape opens the option screen";
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Options().runeoggele->IsOn()) << "on the rune tab";
  const double paused = game.world.Time().Now();
  Frames(4);
  // The second Escape arrives within these four frames, so scripted input still gets through at
  // time scale 0, and the frame that closes the screen adds no game time either.
  EXPECT_EQ(game.world.Time().Now(), paused) << "game time stands still";
  EXPECT_FALSE(Options().Shown()) << "Escape again closes it";
  EXPECT_EQ(TimeScale(), 1.0f);
  Frames(5);
  EXPECT_TRUE(Options().Shown()) << "losing the focus opens it";
  Frames(8);
  EXPECT_FALSE(Options().Shown()) << "the close button closes it";
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UIManagerTest, WithoutTheWindowsPauseKeysNothingPauses) {
  const double t = Now();
  // Both events fall within the five frames, 0.1 s, and SetPauseKeys is not called here.
  Script().KeyDown(t + 0.01, engine::Key::kEscape).LoseFocus(t + 0.05);
  Frames(5);
  EXPECT_FALSE(Options().Shown());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UIManagerTest, ClosingTheOptionScreenAlwaysRestoresFullSpeed) {
  // Starting from 0.5 tells the two possible rules apart: closing sets 1 and does not bring back
  // the earlier scale.
  game.world.Time().SetTimeScale(0.5f);
  Options().Show();
  EXPECT_EQ(TimeScale(), 0.0f);
  Options().Hide();
  EXPECT_EQ(TimeScale(), 1.0f);
  Options().Hide();  // closing a closed screen
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UIManagerTest, LeavingTheRunFromTheGameOverScreenClosesTheOptionScreen) {
  Options().Show();
  ASSERT_NE(ui->gameOverModal.Get(), nullptr);
  ui->gameOverModal->Init(false);
  // The open screen holds the time scale at 0, so leaving the run has to close it or time would
  // stay stopped.
  ui->gameOverModal->LoadScene();
  EXPECT_FALSE(Options().Shown());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UIManagerTest, TheRuneTabListsTheRunesHeldInTheRun) {
  Hero();
  RuneManager* runes = RuneManager::Instance();
  ASSERT_NE(runes, nullptr);
  const engine::Text* list = ui->hud.Get()
                                 ->Trans()
                                 .Find("OptionCanvas/Panel/Window/RunePage/List")
                                 ->Object()
                                 .GetComponent<engine::Text>();
  runes->RunesCount.clear();
  Options().Show();
  EXPECT_EQ(list->text, "まだルーンはありません。");
  Options().Hide();
  // 生命力 is entered first but must be listed second, so the order of entry cannot pass for
  // catalogue order. The counts change while the screen is closed, and the next Show has to pick
  // them up.
  runes->RunesCount[RuneName::生命力] = 1;
  runes->RunesCount[RuneName::攻撃力] = 2;
  Options().Show();
  EXPECT_EQ(list->text, "攻撃力  Lv2\n生命力  Lv1") << "in catalogue order";
}

TEST_F(UIManagerTest, TheTabsShowTheirPages) {
  Options().Show();
  engine::Transform* window = ui->hud.Get()->Trans().Find("OptionCanvas/Panel/Window");
  ASSERT_NE(window, nullptr);
  auto shown = [&](const char* page) { return window->Find(page)->Object().ActiveSelf(); };
  EXPECT_TRUE(shown("RunePage"));
  EXPECT_FALSE(shown("OptionPage"));
  const double t = Now();
  const glm::vec2 tab = CentreOf("OptionCanvas/Panel/Window/Tabs/OptionTab");
  // The click is handled although the open screen has stopped game time.
  Script().Press(t + 0.01, tab).Release(t + 0.03, tab);
  Frames(3);
  EXPECT_TRUE(Options().optionToggele->IsOn());
  EXPECT_FALSE(Options().runeoggele->IsOn());
  EXPECT_TRUE(shown("OptionPage"));
  EXPECT_FALSE(shown("RunePage"));
  Options().Hide();
  Options().Show();
  EXPECT_TRUE(shown("RunePage")) << "it opens on the rune tab again";
  EXPECT_FALSE(shown("OptionPage"));
}

}  // namespace
}  // namespace game::testing

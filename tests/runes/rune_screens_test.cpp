// The rune screens and the game-over screen driven through their controls and scripted pointer
// input: taking an offer, the auto countdowns, settling an open offer, the presets switched on
// group by group, the pop-up queue, the save-slot dialog and the game-over rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "core/lobby_state.h"
#include "core/quest_state.h"
#include "platform/data/scene_manager.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/util/event_log.h"
#include "rune_fixture.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/rune_views.h"
#include "runes/ui_game_over.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

std::string TextOf(const engine::ObjectHandle& h) {
  const engine::GameObject* o = h.Get();
  const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

// A quest that counts being ended.
struct FakeQuest : QuestState {
  int gameOvers = 0;
  int* alsoCount = nullptr;  // a count that outlives the quest (the lobby ends a finished one)
  // Both counts go up before the base class ends the quest. `alsoCount` may be null, in which case
  // only the quest's own count is kept.
  void GameOver(bool isClear) override {
    ++gameOvers;
    if (alsoCount) ++*alsoCount;
    QuestState::GameOver(isClear);
  }
};

// Fixture for the screen tests. SetUp fetches the screens as raw pointers, and the helpers below
// open offers, take rows and run frames of 0.02 s, so the waits in the tests are counted in
// frames.
class RuneScreens : public RuneTest {
 protected:
  void SetUp() override {
    RuneTest::SetUp();
    std::filesystem::create_directories(RuneFolder());  // a later start: no first-play presets
    script = &game.world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
    ui = UIManager::Instance();
    modal = ui->runeModal.Get();
    dialog = ui->runeChangeModal.Get();
    popup = ui->runeViewInBattle.Get();
    over = ui->gameOverModal.Get();
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them again.
    ASSERT_TRUE(modal && dialog && popup && over);
    ASSERT_EQ(runes->screens.runeModal.Get(), modal);
    bar = modal->runeInBattlePosManger.Get();
    ASSERT_NE(bar, nullptr);
    // With both automatic modes off, a countdown cannot choose for the test. Tests about automatic
    // play switch on the one they need.
    players->battleAuto = players->allAuto = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.world.Frame(0.02f);
  }
  // Frames of 0.02 s until `done` holds (at most `limit`); the number of frames run.
  template <class F>
  int FramesUntil(F done, int limit = 1000) {
    // When `done` never holds, the loop stops at `limit` and returns it, so a caller that expects
    // about 150 frames fails on the number rather than hanging. The default of 1000 frames is 20
    // s.
    int n = 0;
    while (!done() && n < limit) {
      game.world.Frame(0.02f);
      ++n;
    }
    return n;
  }
  // A press and release on the centre of `object`'s rectangle, then two frames.
  void Tap(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const glm::vec2 at = rect->ScreenRect().Center();
    // The script is stamped in unscaled time: the press falls 0.02 s and the release 0.04 s from
    // now, and three frames of 0.02 s carry the clock past both.
    const double now = game.world.Time().UnscaledNow();
    script->Press(now + 0.02, at).Release(now + 0.04, at);
    Frames(3);
  }
  engine::GameObject& Child(engine::Component& screen, const char* path) {
    engine::Transform* node = screen.Trans().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node->Object();
  }
  // An offer of exactly these kinds, in random row order (an offer still open is settled
  // first, as the screen does).
  void Offer(std::vector<RuneName> kinds) {
    // Show comes before the pool is replaced because it may settle an open offer, and a taken rune
    // can go back into the pool. Clearing afterwards leaves exactly the kinds asked for.
    modal->Show();
    runes->dicRunesCanAdd.clear();
    for (RuneName k : kinds) runes->dicRunesCanAdd.push_back(Record(k));
    modal->AddRune();
  }
  std::vector<RuneBaceRow*> ShownRows() {
    std::vector<RuneBaceRow*> rows;
    for (const auto& r : modal->runeRowList) {
      if (r->Shown()) rows.push_back(r.Get());
    }
    return rows;
  }
  // Takes the rune of the first shown row through its control.
  RuneName TakeFirst() {
    // `at` throws when no row is shown, so a test that expected an offer fails here instead of
    // reading past the end.
    RuneBaceRow* row = ShownRows().at(0);
    // The kind is read before the click, since taking a rune hides the rows.
    const RuneName kind = row->rune->name;
    row->OnClickInRuneChoiceCanvas();
    return kind;
  }

  engine::ScriptedInput* script = nullptr;
  UIManager* ui = nullptr;
  RuneModal* modal = nullptr;
  RuneChangeModal* dialog = nullptr;
  RuneViewInBattle* popup = nullptr;
  UIGameOver* over = nullptr;
  RuneInBattlePosManger* bar = nullptr;
};

TEST_F(RuneScreens, TakingAnOfferWithThePointerAppliesItAndLogsIt) {
  engine::testing::TempFolder logs;
  auto& log = game.world.Get<engine::EventLog>();
  ASSERT_TRUE(log.Open(logs / "run.jsonl"));
  MakeHero();
  // The hero's values before the offer, so that the checks below measure only what the rune adds.
  const int attack = hero->attack, magic = hero->magic, hpMax = hero->hpMax;
  Offer({RuneName::攻撃力, RuneName::魔力, RuneName::生命力});
  Frames(1);
  ASSERT_EQ(ShownRows().size(), 3u);
  std::set<RuneName> kinds;
  for (RuneBaceRow* row : ShownRows()) {
    kinds.insert(row->rune->name);
    EXPECT_EQ(TextOf(row->views.m_NameText), ToText(row->rune->name));
    EXPECT_EQ(TextOf(row->views.m_CountText), "1");
    EXPECT_EQ(TextOf(row->views.m_DescriptionText), row->rune->description);
  }
  EXPECT_EQ(kinds.size(), 3u);

  // Rows are filled in random order, so the kind behind the middle row has to be read from the row
  // before the tap.
  RuneBaceRow* chosen = modal->runeRowList[1].Get();
  const RuneName kind = chosen->rune->name;
  Tap(*chosen->views.m_Obj.Get());
  EXPECT_FALSE(modal->IsShown());
  EXPECT_TRUE(ShownRows().empty());
  // Just one of the three differences can be non-zero, so their sum is the taken rune's effect
  // whichever kind the row held: 20 for attack, 100 for magic or vitality.
  EXPECT_EQ(hero->attack - attack + (hero->magic - magic) + (hero->hpMax - hpMax),
            kind == RuneName::攻撃力 ? 20 : 100);
  EXPECT_EQ(runes->getRunesCount[kind], 1);
  EXPECT_EQ(runes->RunesCount[kind], 1);
  ASSERT_EQ(bar->runeGotList.size(), 1u);
  EXPECT_EQ(bar->runeInBattleGroup[0]->rune, bar->runeGotList[0]);
  EXPECT_TRUE(IsShown(bar->runeInBattleGroup[0]->m_Overlay));
  EXPECT_TRUE(IsShown(popup->views.m_Obj));
  EXPECT_EQ(TextOf(popup->views.m_NameText), ToText(kind));
  // The taken rune goes back into the pool until its maximum.
  EXPECT_EQ(runes->dicRunesCanAdd.back()->name, kind);

  // The log is closed before it is read back, so that the file holds all its lines.
  log.Close();
  const std::string lines = ReadFile(logs / "run.jsonl");
  const std::string k = std::to_string(static_cast<int>(kind));
  EXPECT_NE(
      lines.find("\"type\":\"rune_presets\",\"hero\":\"RookieNight\",\"kinds\":[0,0,0,0,0,0,0,"
                 "0,0],\"firstPlay\":false"),
      std::string::npos)
      << lines;
  EXPECT_NE(lines.find("\"type\":\"rune_offer\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("\"type\":\"rune_take\",\"kind\":" + k), std::string::npos) << lines;
  // The taking must be logged ahead of the stats it leads to. The search for the attack value then
  // starts at the stats line, so an earlier number cannot match.
  const size_t take = lines.find("\"type\":\"rune_take\"");
  const size_t stats = lines.find("\"type\":\"hero_stats\"");
  ASSERT_NE(stats, std::string::npos);
  EXPECT_LT(take, stats);
  EXPECT_NE(lines.find("\"attack\":" + std::to_string(hero->attack), stats), std::string::npos);
}

TEST_F(RuneScreens, TheChoiceCountdownTakesARowOnlyInBattleAutoAndRunsWhilePaused) {
  MakeHero();
  // The manual pass has to come first: it takes nothing, so the list of taken runes is still empty
  // when the automatic pass checks it. In the other order the rune taken automatically would break
  // that check.
  for (bool automatic : {false, true}) {
    SCOPED_TRACE(automatic);
    players->battleAuto = automatic;
    Offer({RuneName::攻撃力, RuneName::魔力, RuneName::生命力});
    game.world.Time().SetTimeScale(0.0f);
    Frames(340);  // 6.8 s of the unscaled physics step
    EXPECT_TRUE(bar->runeGotList.empty());
    EXPECT_TRUE(modal->IsShown());
    // Twenty more frames bring the wait from 6.8 s to 7.2 s, and the countdown runs out in
    // between. In battle auto a row is taken and the screen closes; otherwise the offer stays
    // open.
    Frames(20);
    EXPECT_EQ(bar->runeGotList.size(), automatic ? 1u : 0u);
    EXPECT_EQ(modal->IsShown(), !automatic);
    if (!automatic) {
      EXPECT_GT(modal->aiChoseRune, 6.0f) << "the countdown starts again";
    }
    // Time runs again before the next pass. The manual pass leaves its offer open, and hiding the
    // screen drops it without taking a rune; otherwise the next Offer would settle it and add one.
    game.world.Time().SetTimeScale(1.0f);
    modal->Hide();
  }
}

TEST_F(RuneScreens, ASecondOfferSettlesTheOpenOneAtRandomFirst) {
  MakeHero();
  Offer({RuneName::攻撃力, RuneName::魔力, RuneName::生命力});
  std::set<RuneName> first;
  for (RuneBaceRow* row : ShownRows()) first.insert(row->rune->name);
  // Showing the screen while an offer is open takes one of its rows. Which one is random, so the
  // test asks only that the kind was among the three offered.
  modal->Show();
  ASSERT_EQ(bar->runeGotList.size(), 1u);
  EXPECT_EQ(first.count(bar->runeGotList[0]->name), 1u);
  EXPECT_TRUE(modal->IsShown());
  // The pool is refilled from the full catalogue, as the three kinds set by Offer would not prove
  // that a normal second offer fills every row.
  runes->InitDicRunesCanAdd();
  modal->AddRune();
  EXPECT_EQ(ShownRows().size(), 3u);
}

TEST_F(RuneScreens, FewerKindsThanRowsShowOnlyTheOffersAndNoneClosesTheScreen) {
  MakeHero();
  Offer({RuneName::魔力});
  EXPECT_EQ(ShownRows().size(), 1u);
  EXPECT_TRUE(modal->IsShown());
  modal->runeRowList[2]->OnClickInRuneChoiceCanvas();  // a row without an offer takes nothing
  EXPECT_TRUE(bar->runeGotList.empty());
  // The open offer is dropped here, so the empty one below starts from a closed screen and does
  // not settle this one first.
  modal->Hide();
  // Offer shows the screen before it adds rows, so with an empty pool it is AddRune that has to
  // close it again.
  Offer({});
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_FALSE(modal->IsShown());
}

TEST_F(RuneScreens, PresetsSwitchOnWithTheFirstEighthAndFourteenthRune) {
  // Start: attack; middle: magic, -, armour; late: vitality and four empty.
  WriteFile(SaveFile("RookieNight"),
            R"({"StartRunes": [{"name": 1}], "MiddleRunes": [{"name": 2}, {"name": 0}, {"name": 6}],
                "LaterRunes": [{"name": 3}, {"name": 0}, {"name": 0}, {"name": 0}, {"name": 0}]})");
  MakeHero();
  // The starting values for the three presets that change the hero's attack, magic and armour.
  // Vitality is followed through its rune count instead.
  const int attack = hero->attack, magic = hero->magic, armor = hero->armor;
  EXPECT_FALSE(IsShown(bar->runePresetGroup[0]->m_Overlay)) << "waiting presets carry none";
  // Attack taken first applies level 1; the saved start rune switched on right after is level 2.
  Offer({RuneName::攻撃力});
  TakeFirst();
  // Both levels of the attack rune have been applied, 20 each: one from the rune taken and one
  // from the start preset, which makes 40.
  EXPECT_EQ(hero->attack, attack + 40);
  EXPECT_EQ(runes->getRunesCount[RuneName::攻撃力], 2);
  EXPECT_TRUE(IsShown(bar->runePresetGroup[0]->m_Overlay));
  ASSERT_EQ(popup->runelist.size(), 2u);
  EXPECT_EQ(popup->runelist[0]->count, 1) << "the taken rune first";
  EXPECT_EQ(popup->runelist[1]->count, 2);
  // Thirteen runes, which with the attack rune make fourteen. None of them is magic, armour or
  // vitality, so a change in those can come only from a preset.
  const std::vector<RuneName> others = {RuneName::マナ,     RuneName::回避率,   RuneName::移動速度,
                                        RuneName::マナ回復, RuneName::防御無視, RuneName::弾返防御,
                                        RuneName::攻撃吸血, RuneName::会心率,   RuneName::会心率,
                                        RuneName::会心率,   RuneName::会心率,   RuneName::生命回復,
                                        RuneName::生命回復};
  for (size_t i = 0; i < others.size(); ++i) {
    Offer({others[i]});
    TakeFirst();
    const size_t taken = bar->runeGotList.size();
    // Comparing the two truth values checks both directions: no change up to the seventh rune, and
    // a change from the eighth on. The vitality check does the same around the fourteenth.
    EXPECT_EQ(hero->magic != magic, taken >= 8) << taken;
    EXPECT_EQ(hero->armor != armor, taken >= 8) << taken;
    EXPECT_EQ(runes->getRunesCount.count(RuneName::生命力) > 0, taken >= 14) << taken;
  }
  // The exact sums show that each middle preset was applied once and not again by the runes taken
  // after the eighth.
  EXPECT_EQ(hero->magic, magic + 100);
  EXPECT_EQ(hero->armor, armor + 10);
  // Bar slots run through the sections in order: 0 is the start rune, 1 to 3 the middle ones and 4
  // to 8 the late ones. Slot 2 is thus the middle section's empty second entry.
  EXPECT_FALSE(IsShown(bar->runePresetGroup[2]->m_SlotObj)) << "an empty preset stays empty";
}

TEST_F(RuneScreens, TheRuneBarShowsOnlyInARunAndThereOnlyTheSlotsThatHoldARune) {
  WriteFile(SaveFile("RookieNight"),
            R"({"StartRunes": [{"name": 1}], "MiddleRunes": [{"name": 0}, {"name": 6}, {"name": 0}],
                "LaterRunes": [{"name": 0}, {"name": 0}, {"name": 0}, {"name": 0}, {"name": 0}]})");
  MakeHero();
  // Reads the slot's own switch, which can be on while the whole bar is hidden; `barShown` below
  // asks about the hierarchy instead.
  auto active = [](const engine::Ref<RuneShow>& slot) { return slot->Object().ActiveSelf(); };
  auto barShown = [&] {
    const engine::GameObject& presets = Child(*bar, "Presets");
    const engine::GameObject& taken = Child(*bar, "Taken");
    // The two halves of the bar must switch together, so looking at one of them is enough for the
    // result.
    EXPECT_EQ(presets.ActiveSelf(), taken.ActiveSelf());
    return presets.ActiveInHierarchy();
  };
  Frames(2);
  EXPECT_FALSE(barShown()) << "no run, no rune bar (the lobby)";

  engine::GameObject& questObject = game.world.CreateObject("quest");
  // The quest component stands for a run in progress; the frames that follow let the bar notice
  // it.
  questObject.AddComponent<FakeQuest>();
  Frames(2);
  ASSERT_TRUE(barShown()) << "a run shows the bar";
  std::vector<bool> presets;
  for (const auto& slot : bar->runePresetGroup) presets.push_back(active(slot));
  EXPECT_EQ(presets,
            (std::vector<bool>{true, false, true, false, false, false, false, false, false}))
      << "only the saved presets show";
  EXPECT_TRUE(std::none_of(bar->runeInBattleGroup.begin(), bar->runeInBattleGroup.end(), active));

  Offer({RuneName::マナ});
  TakeFirst();
  EXPECT_TRUE(active(bar->runeInBattleGroup[0])) << "the rune taken shows";
  EXPECT_FALSE(active(bar->runeInBattleGroup[1]));
  EXPECT_TRUE(active(bar->runePresetGroup[0])) << "a preset switched on still shows";

  // Clearing empties both groups of slots while the quest still exists. The bar itself goes only
  // after the quest is destroyed and frames have run.
  bar->runeClear();
  EXPECT_TRUE(std::none_of(bar->runePresetGroup.begin(), bar->runePresetGroup.end(), active));
  EXPECT_TRUE(std::none_of(bar->runeInBattleGroup.begin(), bar->runeInBattleGroup.end(), active));
  game.world.Destroy(questObject);
  Frames(2);
  EXPECT_FALSE(barShown()) << "the run is over";
}

TEST_F(RuneScreens, ThePopUpShowsEachRuneForOnePeriodInOrder) {
  MakeHero();
  RunesRef first = RuneManager::CreatRune(*Record(RuneName::魔力));
  RunesRef second = RuneManager::CreatRune(*Record(RuneName::蘇生));
  popup->Init(first);
  Frames(25);
  // The second rune joins the queue 0.5 s into the first one's period. It must neither replace the
  // first nor restart its time, so the name changes at about 2 s and the pop-up closes at about 4
  // s.
  popup->Init(second);
  EXPECT_EQ(TextOf(popup->views.m_NameText), "魔力");
  Frames(70);  // 1.9 s
  EXPECT_EQ(TextOf(popup->views.m_NameText), "魔力");
  Frames(10);  // 2.1 s: the first period is over
  EXPECT_EQ(TextOf(popup->views.m_NameText), "蘇生");
  EXPECT_TRUE(IsShown(popup->views.m_Obj));
  Frames(100);  // 4.1 s
  EXPECT_FALSE(IsShown(popup->views.m_Obj));
  EXPECT_TRUE(popup->runelist.empty());
}

TEST(RuneViewText, ValuesAsTheScreensPrintThem) {
  // Values up to 1 print as percentages and larger ones as plain numbers, so 1.0 gives "100%" but
  // 1.2 gives "1.2". The float 0.7 lies just below 0.7 and must still print as "70%".
  const std::pair<float, const char*> rows[] = {{1.0f, "100%"}, {0.3f, "30%"}, {0.2f, "20%"},
                                                {0.7f, "70%"},  {1.2f, "1.2"}, {20.0f, "20"},
                                                {500.0f, "500"}};
  for (const auto& [value, shown] : rows) EXPECT_EQ(RuneValueText(value), shown) << value;
}

TEST_F(RuneScreens, AnEmptyIconSlotShowsZeroAndZero) {
  MakeHero();
  RuneShow& slot = *bar->runePresetGroup[4].Get();
  // The slot is filled first and its maximum of 4 checked, so the zeros below are known to come
  // from Exit and not from a slot that was never used.
  slot.Init(RuneManager::CreatRune(*Record(RuneName::防御力)), true, false);
  EXPECT_EQ(TextOf(slot.m_MaxText), "4");
  slot.Exit();
  EXPECT_EQ(TextOf(slot.m_CountText), "0");
  EXPECT_EQ(TextOf(slot.m_MaxText), "0");
  EXPECT_FALSE(IsShown(slot.m_SlotObj));
  EXPECT_EQ(slot.rune, nullptr);
}

TEST_F(RuneScreens, TheSaveDialogSavesTheChosenSlotAndLeavesForTheLobby) {
  MakeHero();
  Offer({RuneName::氷月領域});
  TakeFirst();
  over->Init(true);
  Frames(1);
  Tap(*over->runeRowList[0]->views.m_Obj.Get());
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->runeNow->name, RuneName::氷月領域);
  // The save is compared as text before and after, so confirming without a chosen slot must leave
  // the file exactly as it was.
  const std::string before = ReadFile(SaveFile("RookieNight"));
  dialog->ChangeRune();  // no slot chosen: nothing
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(ReadFile(SaveFile("RookieNight")), before);
  // Slot 4 follows one start slot and three middle ones, so it is the first late slot and the rune
  // is expected in LaterRunes[0].
  engine::GameObject& slot4 = dialog->runePresetGroup[4]->Object();
  Tap(slot4);
  EXPECT_EQ(dialog->SelectSoltIndex, 4);
  EXPECT_TRUE(IsShown(dialog->objOverlaySelect));
  // The marker is moved onto the chosen slot, so the two must have the same anchored position.
  EXPECT_EQ(
      dialog->trsOverlaySelect.Get()->GetComponent<engine::RectTransform>()->AnchoredPosition(),
      slot4.GetComponent<engine::RectTransform>()->AnchoredPosition());
  Tap(Child(*dialog, "Panel/Box/Confirm"));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(over->IsShown());
  EXPECT_EQ(ParseRuneSave(ReadFile(SaveFile("RookieNight")))->LaterRunes[0].name,
            RuneName::氷月領域);
  // Confirming leaves the run at once: the hero is already gone here, while the scene is checked
  // only after two more frames.
  EXPECT_EQ(players->Hero(), nullptr);
  Frames(2);
  EXPECT_EQ(game.world.Get<engine::SceneManager>().ActiveScene(), 0);
}

TEST_F(RuneScreens, CancellingTheDialogOnlyClosesIt) {
  MakeHero();
  Offer({RuneName::魔力});
  TakeFirst();
  over->Init(false);
  // The row is clicked through its handler here; only the Cancel button is pressed with the
  // pointer.
  over->runeRowList[0]->OnClickInRuneSaveCanvas();
  Frames(1);
  Tap(Child(*dialog, "Panel/Box/Cancel"));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(over->IsShown());
  // The hero is still set, which shows that cancelling did not leave the run as confirming does.
  EXPECT_NE(players->Hero(), nullptr);
}

TEST_F(RuneScreens, FullAutoSavesAShownKindOnTheCountdownsAndLoadsTheLobby) {
  MakeHero();  // an empty saved record: all nine slots were walked, so the first empty is 0
  for (RuneName k : {RuneName::魔力, RuneName::蘇生}) {
    Offer({k});
    TakeFirst();
  }
  players->allAuto = true;
  over->Init(true);
  // 3 s (150 frames, give or take one for the float count): a row; 3 s more: a slot; 2 s more:
  // confirmed.
  EXPECT_NEAR(FramesUntil([&] { return dialog->IsShown(); }), 150, 1);
  ASSERT_TRUE(dialog->IsShown());
  // The automatic choice may fall on either kind, so the expected one is read from the dialog
  // while it is open.
  const RuneName chosen = dialog->runeNow->name;
  // An index of -1 means that no slot is chosen yet. The wait starts when the dialog opens, so the
  // 3 s are counted from there.
  EXPECT_NEAR(FramesUntil([&] { return dialog->SelectSoltIndex != -1; }), 150, 1);
  EXPECT_EQ(dialog->SelectSoltIndex, 0);
  EXPECT_NEAR(FramesUntil([&] { return !dialog->IsShown(); }), 100, 1);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(ParseRuneSave(ReadFile(SaveFile("RookieNight")))->StartRunes[0].name, chosen);
  Frames(2);
  EXPECT_EQ(game.world.Get<engine::SceneManager>().ActiveScene(), 0);
}

TEST_F(RuneScreens, GameOverRowsShowEachTakenKindOnceAtItsFirstTaking) {
  MakeHero();
  for (RuneName k : {RuneName::魔力, RuneName::回避率, RuneName::魔力, RuneName::蘇生}) {
    Offer({k});
    TakeFirst();
  }
  over->Init(false);
  std::vector<bool> shown;
  for (const auto& row : over->runeRowList) shown.push_back(row->Shown());
  // Rows keep the order of taking and a repeated kind leaves its row hidden: the second magic
  // rune, at index 2, shows nothing, and revival stays at index 3 instead of moving up.
  EXPECT_EQ(std::vector<bool>(shown.begin(), shown.begin() + 5),
            (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(over->viewRuneList,
            (std::vector<RuneName>{RuneName::魔力, RuneName::回避率, RuneName::蘇生}));
  EXPECT_TRUE(IsShown(over->textWorldOver));
  EXPECT_FALSE(IsShown(over->textWorldClear));
  // A second game over starts afresh: the same kinds are listed again.
  over->Init(true);
  // Without a reset the list would not match: it has to hold the same three kinds again, neither
  // six entries nor none.
  EXPECT_EQ(over->viewRuneList.size(), 3u);
  EXPECT_TRUE(IsShown(over->textWorldClear));
}

TEST_F(RuneScreens, WithNoRuneTakenFullAutoRestartsAfterThreeSeconds) {
  MakeHero();
  // Kept only to be compared with the hero at the end; it is not read through, since the unit may
  // be gone by then.
  const UnitBace* runHero = players->Hero();
  engine::GameObject& questObject = game.world.CreateObject("quest");
  game.world.KeepAlive(questObject);  // as a run's quest manager is
  FakeQuest& quest = questObject.AddComponent<FakeQuest>();
  int gameOvers = 0;
  // The count lives in the test because the quest object is destroyed on the way to the lobby, and
  // its own counter with it.
  quest.alsoCount = &gameOvers;
  // The battle status makes the quest a live one, so the first ReStart ends it instead of leaving
  // for the lobby.
  quest.questStatus = QuestStatus::battle;
  players->allAuto = true;
  // A live quest is ended as lost; the ended one's screen then leaves the run.
  over->ReStart();
  EXPECT_EQ(gameOvers, 1);
  over->Init(false);
  EXPECT_TRUE(std::none_of(over->runeRowList.begin(), over->runeRowList.end(),
                           [](const auto& r) { return r->Shown(); }));
  // 160 frames are 3.2 s, just past the three-second countdown. The count must still be 1
  // afterwards, so leaving the run does not end the quest a second time.
  Frames(160);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(QuestState::Current(), nullptr) << "the lobby ends the finished run's quest";
  EXPECT_FALSE(over->IsShown());
  EXPECT_TRUE(InLobby()) << "back in the lobby";
  EXPECT_NE(players->Hero(), runHero) << "the run's hero is gone (full auto picks anew there)";
}

TEST_F(RuneScreens, WhileTheDialogIsShownTheScreenChoosesNothing) {
  MakeHero();
  Offer({RuneName::魔力});
  TakeFirst();
  over->Init(true);
  // The dialog is opened directly, without a click on a row, so the game-over screen's own
  // countdown has not been used up.
  dialog->Init(bar->runeGotList[0]);
  players->allAuto = true;
  // 100 s is far more than the 4 s run below. With full auto on, the dialog would otherwise choose
  // a slot after 3 s and the test could not tell the two screens apart.
  dialog->aiChoseRune = 100.0f;  // the dialog's own countdown held off
  // 200 frames are 4 s, longer than the 3 s after which the game-over screen would choose a row if
  // the dialog were not in front of it.
  Frames(200);
  EXPECT_TRUE(over->IsShown());
  EXPECT_EQ(over->viewRuneList.size(), 1u);
  EXPECT_TRUE(dialog->IsShown());
}

}  // namespace
}  // namespace game::testing

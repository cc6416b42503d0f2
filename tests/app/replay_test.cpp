// Recording a session and playing it again: a window session driven by a scripted pointer and
// keys (standing in for the mouse) is recorded in-process exactly as the window mode records it,
// then the program replays the file headless and must write the same event log. Replays that
// cannot play the same (other content, another program, a changed course) refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "app/fast_forward.h"
#include "app/game_start.h"
#include "app/real_time_pace.h"
#include "app/replay_file.h"
#include "app/session_recorder.h"
#include "app/stage_start.h"
#include "control/hero_controls.h"
#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "control/player_manager.h"
#include "lobby/lobby_manager.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "run_program.h"
#include "units/unit_bace.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Storage;
using engine::testing::TempFolder;
using testing::RunGame;

std::string Read(const std::string& file) {
  return Storage::ReadFile(file, size_t{1} << 30).text;  // logs outgrow the data files' cap
}

std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The centre of the speed button on the screen.
glm::vec2 SpeedButton(engine::World& world) {
  engine::GameObject* canvas = world.FindRoot("FastForwardCanvas");
  engine::Transform* button = canvas ? canvas->Trans().Find("SpeedButton") : nullptr;
  if (!button) {
    ADD_FAILURE() << "no speed button";
    return {};
  }
  return button->Object().GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

// A window session, recorded as the window mode records one: the saves noted, the game started
// and the player seated, the window's screen and input source (here a script), the fast-forward
// control, the recorder; fixed frames of the window's length, and the session's end when "the
// window closes". By default a run from stage scene 1 with the dark mage.
class RecordedSession : public ::testing::Test {
 protected:
  // Called before every frame `i` of the session (0 the first), to script what the player does.
  using Player = std::function<void(engine::World&, engine::ScriptedInput&, int i)>;

  void SetUp() override {
    options.common.seed = 11;
    options.common.scene = 1;
    options.common.contentDir = GAME_DATA_DIR;
    options.common.dataDir = data.Path();
    options.common.eventsFile = dir / "session.jsonl";
    options.arena.hero = "DarkMage";
    // A save the session finds: the replay must bring it along.
    ASSERT_TRUE(Storage::CreateDirectory(data / "Option"));
    ASSERT_TRUE(Storage::WriteAllText(data / "Option/Settings.json",
                                      R"({"qualityLevel": 1, "seVolume": 0.5, "bgmVolume": 0.5})"));
  }

  void Record(int frames, const Player& player) {
    engine::World world;
    SessionRecorder recorder;
    recorder.TakeSaves(options);
    ASSERT_EQ(StartGame(world, options), "");
    ASSERT_EQ(StartStage(world, options), 0);
    SeatPlayer(options);

    world.Get<engine::Screen>().SetSize(540, 960);
    auto& script = world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
    FastForward& speed = FastForward::Install(world);
    ASSERT_TRUE(recorder.Begin(world, options, kWindowFrameSeconds));
    for (int i = 0; i < frames; ++i) {
      player(world, script, i);
      world.Frame(kWindowFrameSeconds);
      recorder.AfterFrame(world);
      fastest = std::max(fastest, speed.Factor());
    }
    finalSpeed = speed.Factor();
    gameSeconds = world.Time().Now();
    LogSessionEnd(world, "closed");
    recorder.Finish(world, "closed");
    file = recorder.Path();
  }

  // A stage session of 2160 frames (36 s unscaled: past one 30 s save): the speed changed by
  // key and by button, a drag, a skill key, a lost focus, and a larger window for a while.
  void RecordStage() {
    Record(kStageFrames, [](engine::World& world, engine::ScriptedInput& script, int i) {
      if (i == 900) world.Get<engine::Screen>().SetSize(720, 1280);
      if (i != 0) return;
      const glm::vec2 button = SpeedButton(world);
      script.KeyDown(1.0, engine::Key::kTab).KeyUp(1.1, engine::Key::kTab);  // 2×
      script.Press(3.0, button).Release(3.1, button);                        // 4×
      script.Press(5.0, {120, 200}).Drag(5.0, 6.0, {120, 200}, {200, 260}, 12);
      script.Release(6.0, {200, 260});
      script.KeyDown(8.0, engine::Key::kQ).KeyUp(8.3, engine::Key::kQ);
      script.LoseFocus(12.0);
      script.KeyDown(20.0, engine::Key::kTab).KeyUp(20.1, engine::Key::kTab);  // 1×
      script.KeyDown(24.0, engine::Key::kTab).KeyUp(24.1, engine::Key::kTab);  // 2×
    });
  }

  // Replays the file headless and expects the session's own event log, which must be long and
  // end as the window closed. Returns the log's lines.
  std::vector<nlohmann::json> ExpectSameLogOnReplay() {
    const std::string log = dir / "replay.jsonl";
    const auto r = RunGame({"--replay", file, "--headless", "--events", log});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string original = Read(dir / "session.jsonl");
    const std::vector<nlohmann::json> lines = Lines(original);
    EXPECT_GT(lines.size(), 50u);
    if (!lines.empty()) {
      EXPECT_EQ(lines.back()["type"], "end");
      EXPECT_EQ(lines.back()["reason"], "closed");
    }
    // The first line that differs, rather than two whole logs.
    const std::vector<nlohmann::json> replayed = Lines(Read(log));
    size_t same = 0;
    while (same < lines.size() && same < replayed.size() && lines[same] == replayed[same]) ++same;
    EXPECT_EQ(same, lines.size()) << "line " << same + 1 << " of the session: "
                                  << (same < lines.size() ? lines[same].dump() : "(none)")
                                  << "\nin the replay: "
                                  << (same < replayed.size() ? replayed[same].dump() : "(none)");
    EXPECT_EQ(replayed.size(), lines.size());
    EXPECT_TRUE(Read(log) == original) << "the same lines, written the same";
    return lines;
  }

  static constexpr int kStageFrames = 2160;

  TempFolder dir, data;
  Options options;
  std::string file;
  float fastest = 0.0f, finalSpeed = 0.0f;
  double gameSeconds = 0.0;
};

TEST_F(RecordedSession, ReplaysToTheSameEventLog) {
  ASSERT_NO_FATAL_FAILURE(RecordStage());
  const std::string settingsLeft = Read(data / "Option/Settings.json");
  EXPECT_EQ(fastest, 4.0f);
  EXPECT_EQ(finalSpeed, 2.0f);
  EXPECT_GT(gameSeconds, kStageFrames / 60.0 * 2.0);  // fast-forward ran the game clock ahead
  ASSERT_EQ(fs::path(file).parent_path(), fs::path(data / "Replays"));

  ReplayFile replay;
  ASSERT_EQ(ParseReplay(Read(file), replay), "");
  EXPECT_EQ(replay.end, "closed");
  EXPECT_EQ(replay.lastFrame, replay.firstFrame - 1 + kStageFrames);
  EXPECT_EQ(replay.saves.count("Option/Settings.json"), 1u);
  EXPECT_EQ(replay.checks.size(), 3u);  // the start, the 30 s save and the end
  ASSERT_EQ(replay.input.screens.size(), 2u);
  EXPECT_EQ(replay.input.screens[1].width, 720);

  const std::vector<nlohmann::json> lines = ExpectSameLogOnReplay();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const nlohmann::json& l) { return l["type"] == "room_battle"; }));
  // The player's data folder is as the session left it: the replay played in a scratch folder.
  EXPECT_EQ(Read(data / "Option/Settings.json"), settingsLeft);
  EXPECT_NE(settingsLeft.find("\"qualityLevel\": 1"), std::string::npos);
}

// Where `unit` shows on the screen (its middle, a little above its feet).
glm::vec2 OnScreen(const game::UnitBace& unit) {
  const glm::vec3 p =
      engine::Camera::Main()->WorldToScreenPoint(unit.Trans().Position() + glm::vec3(0, 0.8f, 0));
  return {p.x, p.y};
}

// A candidate of one of the lobby's groups.
game::UnitBace& Candidate(const engine::ObjectHandle& group, size_t index) {
  return *group.Get()->Trans().Child(index)->Object().GetComponent<game::UnitBace>();
}

glm::vec2 Centre(const engine::GameObject& object) {
  return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
}

// A session from the lobby, played as a player plays it: the lobby waits, a hero and then a
// companion are touched, the stick walks the hero, a skill key and a skill button are pressed,
// and the full-auto toggle hands the game to the AI, which takes the party through the portal
// into a stage at 4×; there the player takes the hero back with the stick and a key.
TEST_F(RecordedSession, ALobbySessionWithThePlayersChoicesReplaysToTheSameEventLog) {
  options.common.scene = 0;
  options.arena.hero.clear();
  bool waited = false;
  std::string chosen;
  ASSERT_NO_FATAL_FAILURE(Record(3600, [&](engine::World& world, engine::ScriptedInput& script,
                                           int i) {
    const double now = world.Time().UnscaledNow();
    const auto tap = [&](glm::vec2 at) { script.Press(now + 0.01, at).Release(now + 0.06, at); };
    game::LobbyManager* lobby = game::LobbyManager::Instance();
    switch (i) {
      case 20:
        waited = game::PlayerManager::Instance() && !game::PlayerManager::Instance()->allAuto;
        chosen = std::string(game::ToText(Candidate(lobby->HeroGroup, 3).unitName));
        tap(OnScreen(Candidate(lobby->HeroGroup, 3)));
        break;
      case 80:
        tap(OnScreen(Candidate(lobby->friendsGroup, 1)));
        break;
      case 140:  // the stick, bottom left, pushed up and to the right for a second
        script.Press(now + 0.01, {120, 200}).Drag(now + 0.02, now + 0.3, {120, 200}, {190, 270}, 6);
        script.Release(now + 1.0, {190, 270});
        break;
      case 220:
        script.KeyDown(now + 0.01, engine::Key::kW).KeyUp(now + 0.2, engine::Key::kW);
        break;
      case 260:
        tap(Centre(game::Joystick::Instance()->Button(1)->Object()));
        break;
      case 320:
        tap(Centre(
            game::HeroControls::Current()->buttonAuto.Get()->Trans().Find("AllAuto")->Object()));
        script.KeyDown(now + 0.2, engine::Key::kTab).KeyUp(now + 0.25, engine::Key::kTab);  // 2×
        script.KeyDown(now + 0.4, engine::Key::kTab).KeyUp(now + 0.45, engine::Key::kTab);  // 4×
        break;
      case 2400:  // in the stage: the stick, then a skill key
        script.Press(now + 0.01, {120, 200}).Drag(now + 0.02, now + 0.3, {120, 200}, {60, 260}, 6);
        script.Release(now + 0.8, {60, 260});
        script.KeyDown(now + 1.0, engine::Key::kQ).KeyUp(now + 1.5, engine::Key::kQ);
        break;
      default:
        break;
    }
  }));
  EXPECT_TRUE(waited) << "the lobby waits for the player";
  EXPECT_EQ(fastest, 4.0f);

  const std::vector<nlohmann::json> lines = ExpectSameLogOnReplay();
  const auto count = [&lines](const std::string& type) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const nlohmann::json& l) { return l["type"] == type; });
  };
  const auto first = [&lines](const std::string& type) {
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const nlohmann::json& l) { return l["type"] == type; });
    return it == lines.end() ? nlohmann::json() : *it;
  };
  // The player's choices are in the log, and so the replay made them too.
  const nlohmann::json pick = first("pick");
  ASSERT_FALSE(pick.is_null());
  EXPECT_EQ(pick["role"], "hero");
  EXPECT_EQ(pick["kind"], chosen);
  EXPECT_GE(count("pick"), 2);
  EXPECT_GE(count("button_press"), 2) << "the key and the button";
  const nlohmann::json toggled = first("auto");
  ASSERT_FALSE(toggled.is_null());
  EXPECT_EQ(toggled["by"], "toggle");
  EXPECT_EQ(toggled["allAuto"], true);
  // The skill presses struck a candidate, yet full auto walked the party straight through the
  // portal instead of fighting on in the lobby.
  const std::string hero = first("pick")["unit"];
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
    return l["type"] == "damage" && l["attacker"] == hero && l["t"] < toggled["t"];
  })) << "the player's skill struck a candidate";
  const nlohmann::json started = first("run_start");
  ASSERT_FALSE(started.is_null()) << "the party left the lobby";
  EXPECT_EQ(started["hero"], chosen);
  EXPECT_LT(started["t"].get<double>() - toggled["t"].get<double>(), 20.0)
      << "game seconds from the full-auto toggle to the portal";
  EXPECT_GE(count("room_battle"), 1);
}

TEST_F(RecordedSession, RefusesWhatWouldNotPlayTheSame) {
  ASSERT_NO_FATAL_FAILURE(RecordStage());
  const std::string text = Read(file);
  ReplayFile replay;
  ASSERT_EQ(ParseReplay(text, replay), "");

  // A copy of the game data with one template changed by a single byte.
  TempFolder content;
  fs::copy(GAME_DATA_DIR, content.Path(), fs::copy_options::recursive);
  std::ofstream(content / "templates/units/Wolf.json", std::ios::app) << " ";

  const auto written = [&](const std::string& name, const std::string& content) {
    EXPECT_TRUE(Storage::WriteAllText(dir / name, content));
    return dir / name;
  };
  ReplayFile otherProgram = replay;
  otherProgram.program = "0.0.1+000000000000";
  ReplayFile offCourse = replay;
  ASSERT_EQ(offCourse.checks.size(), 3u);
  offCourse.checks[1].digest ^= 1u;  // the world at 30 s
  std::string notes = text;
  notes.replace(notes.find("isekai-replay"), 13, "shopping-list");

  struct Case {
    std::string file;
    std::vector<std::string> extra;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {file, {"--content", content.Path()}, "recorded with other game data"},
      {written("program.replay", ToText(otherProgram)), {}, "recorded by isekai 0.0.1"},
      {written("notes.replay", notes), {}, "not a replay"},
      {written("cut.replay", text.substr(0, text.size() / 2)), {}, "not valid JSON"},
      {dir / "missing.replay", {}, "cannot be read"},
      {written("course.replay", ToText(offCourse)),
       {},
       "left the recorded course by frame " + std::to_string(offCourse.checks[1].frame)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--replay", c.file, "--headless"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1) << c.mentions;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace app

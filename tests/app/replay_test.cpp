// Recording a session and playing it again: a window session driven by a scripted pointer and
// keys (standing in for the mouse) is recorded in-process exactly as the window mode records it,
// then the program replays the file headless and must write the same event log. Replays that
// cannot play the same (other content, another program, a changed course) refuse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "platform/camera/screen.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "run_program.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Storage;
using engine::testing::TempFolder;
using testing::RunGame;

std::string Read(const std::string& file) {
  return Storage::ReadAllText(file).value_or("");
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

// A window session of a run from stage scene 1, recorded as the window mode records one: the
// saves noted, the game started, the window's screen and input source (here a script), the
// fast-forward control, the recorder; fixed frames of the window's length, and the session's
// end when "the window closes".
class RecordedSession : public ::testing::Test {
 protected:
  static constexpr int kFrames = 2160;  // 36 s unscaled: past one 30 s save
  static constexpr double kSessionSeconds = kFrames / 60.0;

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

  void Record() {
    engine::World world;
    SessionRecorder recorder;
    recorder.TakeSaves(options);
    ASSERT_EQ(StartGame(world, options), "");
    ASSERT_EQ(StartStage(world, options), 0);

    world.Get<engine::Screen>().SetSize(540, 960);
    auto& script = world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
    FastForward& speed = FastForward::Install(world);
    ASSERT_TRUE(recorder.Begin(world, options, kWindowFrameSeconds));

    const glm::vec2 button = SpeedButton(world);
    script.KeyDown(1.0, engine::Key::kTab).KeyUp(1.1, engine::Key::kTab);  // 2×
    script.Press(3.0, button).Release(3.1, button);                        // 4×
    script.Press(5.0, {120, 200}).Drag(5.0, 6.0, {120, 200}, {200, 260}, 12);
    script.Release(6.0, {200, 260});
    script.KeyDown(8.0, engine::Key::kQ).KeyUp(8.3, engine::Key::kQ);
    script.LoseFocus(12.0);
    script.KeyDown(20.0, engine::Key::kTab).KeyUp(20.1, engine::Key::kTab);  // 1×
    script.KeyDown(24.0, engine::Key::kTab).KeyUp(24.1, engine::Key::kTab);  // 2×
    // The window is made larger for a while.
    for (int i = 0; i < kFrames; ++i) {
      if (i == 900) world.Get<engine::Screen>().SetSize(720, 1280);
      world.Frame(kWindowFrameSeconds);
      recorder.AfterFrame(world);
      if (i == 400) fastest = speed.Factor();
    }
    finalSpeed = speed.Factor();
    gameSeconds = world.Time().Now();
    LogSessionEnd(world, "closed");
    recorder.Finish(world, "closed");
    file = recorder.Path();
  }

  TempFolder dir, data;
  Options options;
  std::string file;
  float fastest = 0.0f, finalSpeed = 0.0f;
  double gameSeconds = 0.0;
};

TEST_F(RecordedSession, ReplaysToTheSameEventLog) {
  ASSERT_NO_FATAL_FAILURE(Record());
  EXPECT_EQ(fastest, 4.0f);
  EXPECT_EQ(finalSpeed, 2.0f);
  EXPECT_GT(gameSeconds, kSessionSeconds * 2.0);  // fast-forward ran the game clock ahead
  ASSERT_EQ(fs::path(file).parent_path(), fs::path(data / "Replays"));

  ReplayFile replay;
  ASSERT_EQ(ParseReplay(Read(file), replay), "");
  EXPECT_EQ(replay.end, "closed");
  EXPECT_EQ(replay.lastFrame, replay.firstFrame - 1 + kFrames);
  EXPECT_EQ(replay.saves.count("Option/Settings.json"), 1u);
  EXPECT_EQ(replay.checks.size(), 3u);  // the start, the 30 s save and the end
  ASSERT_EQ(replay.input.screens.size(), 2u);
  EXPECT_EQ(replay.input.screens[1].width, 720);

  const std::string log = dir / "replay.jsonl";
  const auto r = RunGame({"--replay", file, "--headless", "--events", log});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string original = Read(dir / "session.jsonl");
  const std::vector<nlohmann::json> lines = Lines(original);
  ASSERT_GT(lines.size(), 50u);
  EXPECT_EQ(lines.back()["type"], "end");
  EXPECT_EQ(lines.back()["reason"], "closed");
  EXPECT_NE(original.find("\"room_battle\""), std::string::npos);
  EXPECT_EQ(Read(log), original);
  // The player's data folder is as the session left it: the replay played in a scratch folder.
  EXPECT_EQ(Read(data / "Option/Settings.json"),
            R"({"qualityLevel": 1, "seVolume": 0.5, "bgmVolume": 0.5})");
}

TEST_F(RecordedSession, RefusesWhatWouldNotPlayTheSame) {
  ASSERT_NO_FATAL_FAILURE(Record());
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

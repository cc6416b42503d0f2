// The parts of recording and replaying: the file format, the saves a recording carries, the
// replay folder's upkeep, the fast-forward control and the window's frame pacing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../platform/storage/temp_folder.h"
#include "app/fast_forward.h"
#include "app/real_time_pace.h"
#include "app/replay_file.h"
#include "app/session_recorder.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Key;
using engine::Storage;
using engine::testing::TempFolder;

// The defaults let key and focus events leave out what they don't use. The arguments are
// positional, so a pointer event must pass `Key::kNone` to reach its pointer id and button.
engine::RecordedEvent Event(uint64_t frame, InputEvent::Type type, glm::vec2 at = {},
                            Key key = Key::kNone, int pointer = 0, int button = 0) {
  engine::RecordedEvent e;
  e.frame = frame;
  e.event.type = type;
  e.event.position = at;
  e.event.key = key;
  e.event.pointerId = pointer;
  e.event.button = button;
  return e;
}

// Each field gets a value unlike its default, so one that is dropped on the way out or in shows up
// as a difference.
TEST(ReplayFile, ReadsBackWhatItWrites) {
  ReplayFile out;
  out.program = "0.1.0+abcdef012345";
  out.content = "0123456789abcdef";
  out.recorded = "2024-05-01 21:07:45";
  // This is 2^64 - 1, the largest 64-bit value. It would not survive a trip through a double,
  // which holds 53 bits, or through a signed 64-bit integer.
  out.seed = 18446744073709551615ull;
  out.scene = 4;
  out.hero = "DarkMage";
  out.friends = "RookieNight,GoblinArcher";
  out.autoPlay = true;
  // Newlines, quotes and non-ASCII text need escaping or careful copying inside JSON, and a save
  // has to come back byte for byte.
  out.saves["Option/Settings.json"] = "{\n  \"名前\": \"勇者\"\n}\n";
  // 1/60 has no exact binary or short decimal form, so a rounded text form would read back as a
  // neighbouring float.
  out.frameSeconds = 1.0f / 60.0f;
  out.firstFrame = 3;
  out.lastFrame = 9000;
  out.end = "closed";
  using T = InputEvent::Type;
  // Frames 3 and 11 each hold two events: equal frames are allowed and their order in the list
  // counts. The positions cover a fraction, a negative and a tiny number.
  out.input.events = {Event(3, T::kPointerDown, {0.1f, 1279.999f}, Key::kNone, 2, 1),
                      Event(3, T::kPointerMove, {123.456f, -0.5f}, Key::kNone, 2),
                      Event(4, T::kPointerUp, {1e-7f, 33.3f}, Key::kNone, 2, 1),
                      Event(10, T::kKeyDown, {}, Key::kTab),
                      Event(11, T::kKeyUp, {}, Key::kLeftControl),
                      Event(11, T::kFocusLost)};
  out.input.screens = {{3, 540, 960}, {500, 1280, 720}};
  // The first digest has its top bit set, so it needs all 64 bits unsigned.
  out.checks = {{1800, 0xfedcba9876543210ull}, {9000, 1}};

  ReplayFile in;
  ASSERT_EQ(ParseReplay(ToText(out), in), "");
  EXPECT_EQ(in.program, out.program);
  EXPECT_EQ(in.content, out.content);
  EXPECT_EQ(in.recorded, out.recorded);
  EXPECT_EQ(in.seed, out.seed);
  EXPECT_EQ(in.scene, 4);
  EXPECT_EQ(in.hero, out.hero);
  EXPECT_EQ(in.friends, out.friends);
  EXPECT_TRUE(in.autoPlay);
  EXPECT_EQ(in.saves, out.saves);
  EXPECT_EQ(in.frameSeconds, out.frameSeconds);  // exactly the same float
  EXPECT_EQ(in.firstFrame, 3u);
  EXPECT_EQ(in.lastFrame, 9000u);
  EXPECT_EQ(in.end, "closed");
  // The loop below indexes both lists by the written count, so a shorter list read back has to end
  // the test here.
  ASSERT_EQ(in.input.events.size(), out.input.events.size());
  for (size_t i = 0; i < out.input.events.size(); ++i) {
    const auto &a = in.input.events[i], &b = out.input.events[i];
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.event.type, b.event.type) << i;
    EXPECT_EQ(a.event.position, b.event.position) << i;  // bit for bit
    EXPECT_EQ(a.event.key, b.event.key) << i;
    EXPECT_EQ(a.event.pointerId, b.event.pointerId) << i;
    EXPECT_EQ(a.event.button, b.event.button) << i;
  }
  ASSERT_EQ(in.input.screens.size(), 2u);
  EXPECT_EQ(in.input.screens[1].frame, 500u);
  EXPECT_EQ(in.input.screens[1].width, 1280);
  ASSERT_EQ(in.checks.size(), 2u);
  EXPECT_EQ(in.checks[0].digest, 0xfedcba9876543210ull);
}

// Makes one edit at a time to a replay that parses, then looks for the place of the fault in the
// returned error.
TEST(ReplayFile, NamesTheFieldItCannotRead) {
  const std::string good =
      R"({"format": "isekai-replay", "version": 2, "program": "p", "content": "c", "seed": 1,
          "auto": false, "frameSeconds": 0.02, "firstFrame": 1, "lastFrame": 10, "saves": {},
          "screens": [[1, 720, 1280]], "input": [[2, "keyDown", "Q"]], "checks": []})";
  ReplayFile replay;
  // The untouched text must parse first, so that each later error can only come from its case's
  // edit.
  ASSERT_EQ(ParseReplay(good, replay), "");

  // `from` must occur in the good text exactly as written there. `mentions` needs to be only a
  // part of the error.
  struct Case {
    std::string from, to, mentions;
  };
  // Places count from zero: in `[1, 0, 1280]` the zero width is `screens[0][1]`. The move case has
  // four values where five are needed, and the added `focusLost` fails because frame 1 follows
  // frame 2.
  const std::vector<Case> cases = {
      {R"("version": 2)", R"("version": 1)", "version: format version 1"},
      {R"("auto": false)", R"("auto": 1)", "auto: expected true or false"},
      {R"("seed": 1)", R"("seed": -1)", "seed"},
      {R"("frameSeconds": 0.02)", R"("frameSeconds": 0)", "frameSeconds"},
      {R"("lastFrame": 10)", R"("lastFrame": "ten")", "lastFrame"},
      {R"("saves": {})", R"("saves": {"../../.bashrc": "x"})", "not a save path"},
      {R"("saves": {})", R"("saves": {"Option/./a": "x"})", "not a save path"},
      {R"([1, 720, 1280])", R"([1, 0, 1280])", "screens[0][1]"},
      {R"("Q"]])", R"("Tabb"]])", "input[0][2]: unknown key \"Tabb\""},
      {R"([[2, "keyDown", "Q"]])", R"([[2, "keyDown", "Q"], [1, "focusLost"]])",
       "input[1]: frames must not decrease"},
      {R"([[2, "keyDown", "Q"]])", R"([[2, "down", 10, 0, 5, 5]])", "input[0][2]"},
      {R"([[2, "keyDown", "Q"]])", R"([[2, "move", 0, 5]])", "input[0]: move takes 5"},
      {R"([[2, "keyDown", "Q"]])", R"([[2, "wheel"]])", "input[0][1]: unknown kind"},
      {R"("checks": [])", R"("checks": [[5, "xyz"]])", "checks[0][1]"},
      {R"("checks": [])", R"("checks": 3)", "checks: expected a list"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    // Guards against a case that no longer matches the good text; `replace` would throw on `npos`.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::string error = ParseReplay(text, replay);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.to << " gave: " << error;
  }
  EXPECT_EQ(ParseReplay("{\"format\": ", replay), "not valid JSON");
}

TEST(ReplayFile, CarriesTheSavesAndNothingElse) {
  TempFolder data, scratch;
  // An ASSERT in a lambda returns from the lambda only, so a failed write doesn't stop the test
  // here; the comparison of the maps below then fails.
  const auto put = [&](const std::string& name, const std::string& text) {
    ASSERT_TRUE(Storage::CreateDirectory(fs::path(data / name).parent_path().string()));
    ASSERT_TRUE(Storage::WriteAllText(data / name, text));
  };
  put("Option/Settings.json", "settings");
  put("Rune/RuneDarkMage.json", "runes");
  // This file and the next sit among real saves but don't end in `.json`; neither may travel with
  // a recording.
  put("Rune/RuneGoblinArcher.json.bad", "set aside");
  put("Rune/RuneRookieNight.json.tmp4242", "half written");
  put("Replays/2024-05-01_21-07-45.replay", "a replay");
  put("Big.json", std::string(300 * 1024, 'x'));

  const std::map<std::string, std::string> saves = SnapshotSaves(data.Path());
  const std::map<std::string, std::string> expected = {{"Option/Settings.json", "settings"},
                                                       {"Rune/RuneDarkMage.json", "runes"}};
  // Comparing whole maps catches a missing save as well as an extra one. The keys are paths
  // relative to the data folder.
  EXPECT_EQ(saves, expected);
  ASSERT_TRUE(RestoreSaves(saves, scratch.Path()));
  EXPECT_EQ(Storage::ReadAllText(scratch / "Rune/RuneDarkMage.json").value_or(""), "runes");
  EXPECT_FALSE(RestoreSaves({{"../escape.json", "x"}}, scratch.Path()));
  // Checks the disk too, since a refusal that came after the write would still return false.
  EXPECT_FALSE(fs::exists(fs::path(scratch.Path()).parent_path() / "escape.json"));
}

TEST(ReplayFile, ContentHashSeesEveryByteButNotTheCaches) {
  TempFolder content;
  ASSERT_TRUE(Storage::CreateDirectory(content / "scenes"));
  ASSERT_TRUE(Storage::WriteAllText(content / "scenes/stage1.json", "{}"));
  const std::string first = ContentHash(content.Path());
  ASSERT_EQ(first.size(), 16u);
  // Files that appear beside the content must not change the hash, or unchanged game data would
  // count as different.
  ASSERT_TRUE(Storage::WriteAllText(content / "scenes/stage1.json.navcache", "cache"));
  ASSERT_TRUE(Storage::WriteAllText(content / ".stage1.json.swp", "editor"));
  EXPECT_EQ(ContentHash(content.Path()), first);
  // The same JSON value with one more space: the hash covers bytes, not meaning.
  ASSERT_TRUE(Storage::WriteAllText(content / "scenes/stage1.json", "{ }"));
  EXPECT_NE(ContentHash(content.Path()), first);
  // The same bytes under another name are other content.
  TempFolder moved;
  ASSERT_TRUE(Storage::CreateDirectory(moved / "scene"));
  ASSERT_TRUE(Storage::WriteAllText(moved / "scene/stage1.json", "{}"));
  EXPECT_NE(ContentHash(moved.Path()), first);
  EXPECT_EQ(ContentHash(content / "missing"), "");
}

TEST(SessionRecorder, KeepsTheTwentyNewestReplays) {
  TempFolder data, content;
  Storage::SetDataFolder(data.Path());
  ASSERT_TRUE(Storage::CreateDirectory(data / "Replays"));
  // Starting 48 hours back keeps every old file older than the new recording, and the one-minute
  // steps give each its own age. Files written in a quick loop could otherwise share a time.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  for (int i = 0; i < 22; ++i) {
    const std::string name = data / ("Replays/old" + std::to_string(100 + i) + ".replay");
    ASSERT_TRUE(Storage::WriteAllText(name, "old"));
    fs::last_write_time(name, old + std::chrono::minutes(i));
  }
  ASSERT_TRUE(Storage::WriteAllText(data / "Replays/notes.txt", "mine"));

  Options options;
  options.common.contentDir = content.Path();
  engine::World world;
  SessionRecorder recorder;
  // The calls follow the order of a window session: saves taken first, then `Begin`, `AfterFrame`
  // after each world frame, and `Finish` last.
  recorder.TakeSaves(options);
  ASSERT_TRUE(recorder.Begin(world, options, kWindowFrameSeconds));
  world.Frame(kWindowFrameSeconds);
  recorder.AfterFrame(world);
  recorder.Finish(world, "closed");

  std::vector<std::string> replays;
  for (const auto& entry : fs::directory_iterator(data / "Replays")) {
    if (entry.path().extension() == ".replay") replays.push_back(entry.path().filename());
  }
  // 22 old replays and the new one make 23, so three have to go. `notes.txt` is neither counted
  // nor removed.
  ASSERT_EQ(replays.size(), 20u);
  for (const char* gone : {"old100", "old101", "old102"}) {  // the three oldest
    EXPECT_FALSE(fs::exists(data / ("Replays/" + std::string(gone) + ".replay"))) << gone;
  }
  EXPECT_TRUE(fs::exists(data / "Replays/old103.replay"));
  EXPECT_TRUE(fs::exists(recorder.Path()));
  EXPECT_TRUE(fs::exists(data / "Replays/notes.txt"));
  EXPECT_EQ(NewestReplay(), recorder.Path());
  ReplayFile replay;
  ASSERT_EQ(ParseReplay(Storage::ReadAllText(recorder.Path()).value_or(""), replay), "");
  EXPECT_EQ(replay.lastFrame, 1u);
  EXPECT_EQ(replay.end, "closed");
  // The data folder is static state of `Storage`, so it is set back before other tests run in this
  // process.
  Storage::SetDataFolder("");
}

// The speed button and Tab cycle the game clock; the game's own pause still pauses.
TEST(FastForward, TabAndTheButtonCycleTheGameClock) {
  engine::World world;
  auto& script = world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
  FastForward& speed = FastForward::Install(world);
  engine::GameObject* canvas = world.FindRoot("FastForwardCanvas");
  ASSERT_NE(canvas, nullptr);
  engine::Transform* button = canvas->Trans().Find("SpeedButton");
  ASSERT_NE(button, nullptr);
  const glm::vec2 at =
      button->Object().GetComponent<engine::RectTransform>()->ScreenRect().Center();
  // Times are in unscaled seconds, so the schedule doesn't shift when the speed changes. Two Tabs
  // lead to 2× and 4×, and the click at 0.5 wraps round to 1×.
  script.KeyDown(0.1, Key::kTab).KeyUp(0.15, Key::kTab);
  script.KeyDown(0.3, Key::kTab).KeyUp(0.35, Key::kTab);
  script.Press(0.5, at).Release(0.55, at);
  script.Press(0.7, at).Release(0.75, {0.0f, 0.0f});  // released off the button: no click

  // Steps in unscaled time, 0.05 s a frame. The small slack avoids an extra frame when the summed
  // time falls just short of the target through rounding.
  const auto runTo = [&](double unscaled) {
    while (world.Time().UnscaledNow() + 1e-9 < unscaled) world.Frame(0.05f);
  };
  EXPECT_EQ(speed.Factor(), 1.0f);
  runTo(0.2);
  EXPECT_EQ(speed.Factor(), 2.0f);
  const double before = world.Time().Now();
  runTo(0.3);
  EXPECT_NEAR(world.Time().Now() - before, 0.2, 1e-5);  // 2× for 0.1 s
  runTo(0.4);
  EXPECT_EQ(speed.Factor(), 4.0f);
  // The pause uses the time scale, which is separate from the fast-forward factor: 4 times 0 is
  // still 0.
  world.Time().SetTimeScale(0.0f);  // the game pauses: fast-forward does not move it
  const double paused = world.Time().Now();
  runTo(0.45);
  EXPECT_EQ(world.Time().Now(), paused);
  world.Time().SetTimeScale(1.0f);
  runTo(0.6);
  EXPECT_EQ(speed.Factor(), 1.0f);  // the button: 4× back to 1×
  runTo(0.8);
  EXPECT_EQ(speed.Factor(), 1.0f);
  // The clock must hold the same factor as the control reports.
  EXPECT_EQ(world.Time().FastForward(), 1.0f);
}

TEST(RealTimePace, KeepsOneFramePerDisplayFrameAndCatchesUp) {
  struct Case {
    const char* what;
    std::vector<double> real;  // seconds of each drawn frame, repeated
    int draws;
    int frames;  // world frames over all draws
    int most;    // most world frames in one draw
  };
  const double f = 1.0 / 60.0;
  // The first three cases each span 10 s, hence 600 frames: the jitter averages out to `f`, and
  // 1440 draws at 144 Hz leave many draws without a world frame. The 2 s stall would be 120 frames
  // but yields 15, a quarter of a second.
  const std::vector<Case> cases = {
      {"60 Hz with jitter", {f * 0.9, f * 1.1, f * 1.05, f * 0.95}, 600, 600, 1},
      {"30 Hz", {2 * f}, 300, 600, 2},
      {"144 Hz", {1.0 / 144.0}, 1440, 600, 1},
      {"a stall of 2 s is not caught up", {2.0}, 1, 15, 15},
  };
  for (const Case& c : cases) {
    // A new pace for each case, so no leftover time carries over from the one before.
    RealTimePace pace;
    int frames = 0, most = 0;
    for (int i = 0; i < c.draws; ++i) {
      const int n = pace.Frames(c.real[static_cast<size_t>(i) % c.real.size()]);
      frames += n;
      most = std::max(most, n);
    }
    // The total may be one off, as part of a frame can still be pending at the end. The most per
    // draw is exact: a draw of 1.1 frames must not run two.
    EXPECT_NEAR(frames, c.frames, 1) << c.what;
    EXPECT_EQ(most, c.most) << c.what;
  }
}

}  // namespace
}  // namespace app

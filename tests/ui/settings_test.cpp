// The settings file and its option screen: the first start's defaults by the device's memory,
// the file's exact text, stored options applied at start-up, each change of a slider or quality
// toggle written back (and an unchanged quality not), unusable files set aside for the
// defaults, and an unwritable folder that leaves the options in memory.

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/audio_manager.h"
#include "hud_fixture.h"
#include "platform/storage/json_record.h"
#include "platform/storage/storage.h"
#include "platform/util/event_log.h"
#include "support/event_lines.h"

namespace game::testing {
namespace {

using engine::Device;
using engine::Storage;

// The tests reach the game in two ways: Started fixes the device's memory and the old settings
// file before it creates the managers, while the screen tests touch the option screen of a HUD
// that already runs. Both then compare the same file, Option/Settings.json in the data folder,
// with the device's quality level, the audio volume and the screen's own controls. The device
// values are static and outlive a game, so a test that changes them has to put them back. The text
// below is what a first start writes at quality 5, and several tests compare with it byte for
// byte.
constexpr const char* kNewFile =
    "{\n    \"qualityLevel\": 5,\n    \"seVolume\": 1,\n    \"bgmVolume\": 1\n}\n";

// A game started on a device with `systemMb` and `graphicsMb` of memory, whose settings file
// held `file` before (none: no file).
struct Started {
  // The order matters: CreateManagers loads the settings, so the memory sizes, the quality level
  // and the old file must be in place before it runs. The default sizes lie above both limits for
  // quality 5.
  explicit Started(const std::optional<std::string>& file, int systemMb = 8192,
                   int graphicsMb = 4096) {
    Device::SetSystemMemorySizeMb(systemMb);
    Device::SetGraphicsMemorySizeMb(graphicsMb);
    Device::SetQualityLevel(Device::kDefaultQualityLevel);
    // An empty string still makes a file, an empty one; only nullopt leaves the folder without it.
    if (file) {
      Storage::CreateDirectory(game.dataFolder / "Option");
      EXPECT_TRUE(Storage::WriteAllText(Path(), *file));
    }
    game.CreateManagers();
  }
  // Later tests in the same process would otherwise choose their quality from this test's memory
  // sizes.
  ~Started() {
    Device::SetSystemMemorySizeMb(0);
    Device::SetGraphicsMemorySizeMb(Device::kHeadlessGraphicsMemoryMb);
    Device::SetQualityLevel(Device::kDefaultQualityLevel);
  }
  std::string Path() const { return game.dataFolder / "Option/Settings.json"; }
  // A file that can't be read gives a marker text, so a comparison fails with a clear message.
  std::string Text() const { return Storage::ReadAllText(Path()).value_or("<none>"); }
  engine::JsonRecord Json() const {
    return engine::ParseJson(Text()).value_or(engine::JsonRecord());
  }
  OptionModal& Options() { return *UIManager::Instance()->optionModal.Get(); }

  GameWorld game;
};

TEST(Settings, TheFirstStartChoosesTheQualityByTheDevicesMemory) {
  struct Case {
    int systemMb, graphicsMb, quality;
  };
  // Quality 5 needs at least 5000 MB of system memory and at least 2000 MB of graphics memory. The
  // last three rows sit on those limits: 5000 with 2000 passes, while 4999 or 1999 alone drops the
  // choice to 1.
  const Case cases[] = {{4096, 3072, 1}, {6144, 3072, 5}, {6144, 1024, 1},
                        {5000, 2000, 5}, {4999, 8192, 1}, {8192, 1999, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.systemMb) + " MB, " + std::to_string(c.graphicsMb) + " MB");
    Started s(std::nullopt, c.systemMb, c.graphicsMb);
    // The fallback 0 matches neither quality, so a missing member fails here.
    EXPECT_EQ(s.Json().value("qualityLevel", 0), c.quality);
    EXPECT_EQ(Device::QualityLevel(), c.quality);
    EXPECT_EQ(s.Options().qualityHeightToggele->IsOn(), c.quality == 5);
    EXPECT_EQ(s.Options().qualityLowToggele->IsOn(), c.quality == 1);
  }
}

TEST(Settings, ANewFileReadsExactlyAsTheGameHasAlwaysWrittenIt) {
  Started s(std::nullopt, 6144, 3072);
  EXPECT_EQ(s.Text(), kNewFile);
}

TEST(Settings, StoredOptionsAreAppliedAtStartUp) {
  // The default memory sizes would choose quality 5, so reading 1 shows that the stored value
  // wins. Both volumes are exact in binary, which allows plain equality.
  Started s(R"({"qualityLevel": 1, "seVolume": 0.25, "bgmVolume": 0.5})");
  EXPECT_EQ(Device::QualityLevel(), 1);
  EXPECT_EQ(AudioManager::Instance()->seVolume, 0.25f);
  EXPECT_EQ(s.Options().bgmSlider->Value(), 0.5f);
  EXPECT_EQ(s.Options().seSlider->Value(), 0.25f);
  EXPECT_TRUE(s.Options().qualityLowToggele->IsOn());
  // The compact input comes back indented, so a start writes the file again even when its values
  // are usable.
  EXPECT_EQ(s.Text(),
            "{\n    \"qualityLevel\": 1,\n    \"seVolume\": 0.25,\n    \"bgmVolume\": 0.5\n}\n");
}

class SettingsScreenTest : public HudTest {
 protected:
  std::string Path() const { return game.dataFolder / "Option/Settings.json"; }
  std::string Text() const { return Storage::ReadAllText(Path()).value_or("<none>"); }
  // A missing member reads as -1, outside the 0 to 1 that a stored volume may have, so it can't
  // pass for a real one.
  float StoredBgm() const {
    return engine::ParseJson(Text()).value_or(engine::JsonRecord()).value("bgmVolume", -1.0f);
  }
  // Opens the screen on its option tab.
  void OpenOptionTab() {
    Options().Show();
    const glm::vec2 tab = CentreOf("OptionCanvas/Panel/Window/Tabs/OptionTab");
    Script().Press(Now() + 0.01, tab).Release(Now() + 0.03, tab);
    Frames(3);
    ASSERT_TRUE(Options().optionToggele->IsOn());
  }
  void Click(const std::string& path) {
    const glm::vec2 at = CentreOf(path);
    Script().Press(Now() + 0.01, at).Release(Now() + 0.03, at);
    Frames(3);
  }
};

TEST_F(SettingsScreenTest, EveryChangeTheSliderReportsRewritesTheFile) {
  OpenOptionTab();
  const std::string slider = "OptionCanvas/Panel/Window/OptionPage/Bgm";
  engine::Transform* node = ui->hud.Get()->Trans().Find(slider);
  const engine::UiRect track = node->Object().GetComponent<engine::RectTransform>()->ScreenRect();
  const float y = track.Center().y;
  // Turns a share of the track into a screen point: on a track that starts at x 100 and is 400
  // wide, 0.3 gives x 220.
  const auto at = [&](float fraction) {
    return glm::vec2(track.min.x + fraction * track.size.x, y);
  };
  const double t = Now();
  Script()
      .Press(t + 0.01, at(0.3f))
      .Drag(t + 0.03, t + 0.11, at(0.3f), at(0.8f), 5)
      .Release(t + 0.13, at(0.8f));
  std::vector<float> seen;
  // Eight frames of 0.02 s run to 0.16 s, past the release at 0.13 s. The file is read in every
  // frame, so a write that came a frame late would show.
  for (int frame = 0; frame < 8; ++frame) {
    Frames(1);
    const float value = Options().bgmSlider->Value();
    EXPECT_FLOAT_EQ(StoredBgm(), value) << "frame " << frame;
    // Only changes are kept, so the size counts distinct steps, and a frame without movement adds
    // nothing.
    if (seen.empty() || seen.back() != value) seen.push_back(value);
  }
  EXPECT_GE(seen.size(), 5u) << "the press and each step of the drag";
  EXPECT_NEAR(seen.front(), 0.3f, 0.02f);
  EXPECT_NEAR(seen.back(), 0.8f, 0.02f);
  EXPECT_EQ(game.Gm().playerSettings.bgmVolume, seen.back());
}

TEST_F(SettingsScreenTest, TheQualityAlreadyInEffectWritesNothing) {
  ASSERT_EQ(Device::QualityLevel(), 1) << "headless graphics memory is small";
  OpenOptionTab();
  // This text holds the values in effect but lacks the game's indentation. A rewrite would change
  // the layout even with equal values, so an unchanged text proves that nothing was written.
  const std::string compact = R"({"qualityLevel":1,"seVolume":1,"bgmVolume":1})";
  ASSERT_TRUE(Storage::WriteAllText(Path(), compact));
  const std::string quality = "OptionCanvas/Panel/Window/OptionPage/Quality/";
  Click(quality + "Low");
  // The direct call checks the manager itself, since a click on a toggle that is already on might
  // not reach it.
  game.Gm().SaveQuality(1);
  EXPECT_EQ(Text(), compact) << "choosing the level in effect leaves the file alone";

  Click(quality + "High");
  EXPECT_EQ(Device::QualityLevel(), 5);
  EXPECT_TRUE(Options().qualityHeightToggele->IsOn());
  EXPECT_FALSE(Options().qualityLowToggele->IsOn());
  EXPECT_EQ(Text(), kNewFile) << "read, one member changed, written back whole";
}

class LoggedSettingsTest : public SettingsScreenTest {
 protected:
  // The log is open before the game starts, so an event from the start-up would appear in it and
  // fail the test.
  void BeforeStart() override {
    ASSERT_TRUE(game.world.Get<engine::EventLog>().Open(game.dataFolder / "events.jsonl"));
  }
};

TEST_F(LoggedSettingsTest, ThePlayersChangesAndPausesAreLoggedButNotTheStartUp) {
  Options().Show();
  Options().seSlider->SetValue(0.5f);  // as a drag on the slider does
  Options().Hide();
  game.world.Get<engine::EventLog>().Close();
  std::vector<std::string> types;
  const auto lines = ReadEvents(game.dataFolder / "events.jsonl");
  for (const auto& line : lines) types.push_back(line.value("type", ""));
  // Must stop the test on a mismatch, because the lines below index three entries.
  ASSERT_EQ(types, (std::vector<std::string>{"pause", "options", "pause"}));
  EXPECT_EQ(lines[0]["open"], true);
  EXPECT_EQ(lines[1]["seVolume"], 0.5);
  EXPECT_EQ(lines[1]["qualityLevel"], 1);
  EXPECT_EQ(lines[1]["written"], true);
  EXPECT_EQ(lines[2]["open"], false);
}

TEST(Settings, AnUnusableFileIsSetAsideAndTheDefaultsTakeItsPlace) {
  // Each text breaks one rule: broken JSON, an empty file, an array in place of the object, a
  // quality that is a string, a fraction or neither 1 nor 5, and a volume above 1, below 0 or not
  // a number. One bad member is enough to reject the whole file.
  const char* cases[] = {
      "not JSON {",
      "",
      R"([5, 1, 1])",
      R"({"qualityLevel": "5", "seVolume": 1, "bgmVolume": 1})",
      R"({"qualityLevel": 5.5, "seVolume": 1, "bgmVolume": 1})",
      R"({"qualityLevel": 3, "seVolume": 1, "bgmVolume": 1})",
      R"({"qualityLevel": 5, "seVolume": 1.5, "bgmVolume": 1})",
      R"({"qualityLevel": 5, "seVolume": 1, "bgmVolume": -0.1})",
      R"({"qualityLevel": 5, "seVolume": true, "bgmVolume": 1})",
  };
  for (const char* bad : cases) {
    SCOPED_TRACE(bad);
    ::testing::internal::CaptureStderr();
    Started s(bad, 6144, 3072);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The value is an optional, so the empty case must read back as an existing empty file, not as
    // a missing one.
    EXPECT_EQ(Storage::ReadAllText(s.Path() + ".bad"), std::string(bad)) << "kept as it was";
    EXPECT_EQ(s.Text(), kNewFile) << "the defaults in its place";
    EXPECT_EQ(Device::QualityLevel(), 5);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(s.game.dataFolder / "Option")) {
      files.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted first. The exact list also catches a
    // leftover temporary file.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Settings.json", "Settings.json.bad"}));
    EXPECT_NE(err.find("Settings.json"), std::string::npos) << err;
    EXPECT_NE(err.find(".bad"), std::string::npos) << err;
  }
}

TEST(Settings, AnUnwritableFolderKeepsTheOptionsInMemoryWithOneMessage) {
  GameWorld game;
  // A plain file takes the folder's name, so the folder can't be created whatever rights the test
  // runs with.
  ASSERT_TRUE(Storage::WriteAllText(game.dataFolder / "Option", "a file where the folder goes"));
  ::testing::internal::CaptureStderr();
  game.CreateManagers();
  GameManager& gm = game.Gm();
  // With the start-up's own write, these two saves make three failed attempts, and the count below
  // allows one message for them all.
  gm.SaveBGM(0.3f);
  gm.SaveSE(0.4f);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(gm.playerSettings.bgmVolume, 0.3f);
  EXPECT_EQ(gm.playerSettings.seVolume, 0.4f);
  EXPECT_EQ(AudioManager::Instance()->seVolume, 0.4f);
  EXPECT_EQ(Storage::ReadAllText(game.dataFolder / "Option"), "a file where the folder goes");
  size_t messages = 0;
  for (size_t at = err.find("isekai:"); at != std::string::npos; at = err.find("isekai:", at + 1)) {
    ++messages;
  }
  EXPECT_EQ(messages, 1u) << err;
  // No Started object cleans up here, so the level chosen at start-up is reset by hand.
  Device::SetQualityLevel(Device::kDefaultQualityLevel);
}

}  // namespace
}  // namespace game::testing

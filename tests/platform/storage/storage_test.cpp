#include "platform/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/storage/device.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Storage, WriteReplacesAndReadReturnsTheBytes) {
  TempFolder dir;
  const std::string file = dir / "Settings.json";
  EXPECT_FALSE(Storage::ReadAllText(file).has_value());
  ASSERT_TRUE(Storage::WriteAllText(file, "first"));
  ASSERT_TRUE(Storage::WriteAllText(file, std::string("se\0cond 日本語", 15)));
  EXPECT_EQ(Storage::ReadAllText(file), std::string("se\0cond 日本語", 15));
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Settings.json"});
}

TEST(Storage, FailuresReportInsteadOfThrowing) {
  TempFolder dir;
  EXPECT_FALSE(Storage::WriteAllText(dir / "missing/Settings.json", "x"));
  EXPECT_FALSE(Storage::WriteAllText("", "x"));
  EXPECT_FALSE(Storage::ReadAllText(dir.Path()).has_value());  // a folder is no file
  EXPECT_FALSE(Storage::FileExists(dir.Path()));
  EXPECT_FALSE(Storage::DirectoryExists(dir / "missing"));
}

TEST(Storage, CreateDirectoryMakesParents) {
  TempFolder dir;
  const std::string deep = dir / "a/b/Option";
  ASSERT_TRUE(Storage::CreateDirectory(deep));
  EXPECT_TRUE(Storage::DirectoryExists(deep));
  EXPECT_TRUE(Storage::CreateDirectory(deep));  // existing is fine
  ASSERT_TRUE(Storage::WriteAllText(dir / "plain", "x"));
  EXPECT_FALSE(Storage::CreateDirectory(dir / "plain/sub"));  // a file is in the way
}

// Runs `body` in a child process whose files may not grow past `limitBytes`, so a large write
// fails part-way exactly as on a full disk. Returns the child's wait status.
template <class F>
int InChildWithFileLimit(rlim_t limitBytes, bool ignoreSignal, F body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{limitBytes, limitBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    if (ignoreSignal) std::signal(SIGXFSZ, SIG_IGN);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(Storage, InterruptedWriteLeavesTheOldFile) {
  TempFolder dir;
  const std::string file = dir / "RuneHero.json";
  const std::string old = "{\"npcName\": 3}";
  ASSERT_TRUE(Storage::WriteAllText(file, old));
  const std::string big(256 * 1024, 'x');

  // Killed by the kernel in the middle of writing (SIGXFSZ's default action).
  const int killed =
      InChildWithFileLimit(4096, false, [&] { return Storage::WriteAllText(file, big); });
  ASSERT_TRUE(WIFSIGNALED(killed));
  EXPECT_EQ(WTERMSIG(killed), SIGXFSZ);
  EXPECT_EQ(Storage::ReadAllText(file), old);

  // The write fails part-way and reports it; the temporary is cleaned up.
  std::filesystem::remove_all(dir.Path());
  std::filesystem::create_directory(dir.Path());
  ASSERT_TRUE(Storage::WriteAllText(file, old));
  const int failed = InChildWithFileLimit(4096, true, [&] {
    return !Storage::WriteAllText(file, big);  // success of the child = the write said false
  });
  ASSERT_TRUE(WIFEXITED(failed));
  EXPECT_EQ(WEXITSTATUS(failed), 0);
  EXPECT_EQ(Storage::ReadAllText(file), old);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"RuneHero.json"});
}

TEST(Storage, SetAsideKeepsEveryBadCopy) {
  TempFolder dir;
  const std::string file = dir / "Settings.json";
  EXPECT_EQ(Storage::SetAside(file), "");
  ASSERT_TRUE(Storage::WriteAllText(file, "{broken"));
  EXPECT_EQ(Storage::SetAside(file), file + ".bad");
  ASSERT_TRUE(Storage::WriteAllText(file, "{broken again"));
  EXPECT_EQ(Storage::SetAside(file), file + ".bad1");
  EXPECT_FALSE(Storage::FileExists(file));
  EXPECT_EQ(Storage::ReadAllText(file + ".bad"), "{broken");
  EXPECT_EQ(Storage::ReadAllText(file + ".bad1"), "{broken again");
}

TEST(Storage, PathJoinPutsOneSlash) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  for (const Case& c :
       {Case{"data", "Option", "data/Option"}, Case{"data/", "Option", "data/Option"},
        Case{"data", "/Option", "data/Option"}, Case{"data/", "/Option", "data/Option"},
        Case{"", "Option", "Option"}, Case{"data", "", "data"}}) {
    EXPECT_EQ(Storage::PathJoin(c.a, c.b), c.joined) << c.a << " + " << c.b;
  }
}

// Restores an environment variable and the folder override after a test changes them.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    Storage::SetDataFolder("");
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataFolderTest, XdgThenHomeThenOverride) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(Storage::DataFolder(), "/xdg/isekai");
  for (const char* ignored : {"", "relative/xdg"}) {
    ::setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(Storage::DataFolder(), "/home/player/.local/share/isekai") << ignored;
  }
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Storage::DataFolder(), "/home/player/.local/share/isekai");
  Storage::SetDataFolder("/tmp/saves");
  EXPECT_EQ(Storage::DataFolder(), "/tmp/saves");
}

TEST(Device, QualityLevelIsClampedAndMemoryIsKnown) {
  EXPECT_EQ(Device::QualityLevel(), Device::kDefaultQualityLevel);
  Device::SetQualityLevel(9);
  EXPECT_EQ(Device::QualityLevel(), 5);
  Device::SetQualityLevel(-1);
  EXPECT_EQ(Device::QualityLevel(), 0);
  Device::SetQualityLevel(Device::kDefaultQualityLevel);

  EXPECT_GT(Device::SystemMemorySizeMb(), 256);
  EXPECT_EQ(Device::GraphicsMemorySizeMb(), Device::kHeadlessGraphicsMemoryMb);
}

}  // namespace
}  // namespace engine

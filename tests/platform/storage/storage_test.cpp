/*
 * Exercises the file layer against a real file system: whole-file reads and writes, setting bad
 * files aside, removing stale temporaries, joining paths and choosing the data folder. Nearly
 * every file test builds its own temporary folder, acts through Storage's static calls and then
 * compares both the returned value and what is left on disk. Crashes and full disks are imitated
 * by forking a child with a small file size limit, while the parent inspects the result. The last
 * test covers Device, whose quality level is shared by the whole process and therefore has to be
 * put back.
 */
#include "platform/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "platform/storage/device.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Sorted because directory_iterator yields entries in no specified order, and the tests compare
// whole lists. Comparing the full list also exposes leftover temporaries.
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
  // The explicit length carries the bytes after the NUL into the string; built from the bare
  // pointer it would end after "se". The read must return all 15 bytes, so neither direction may
  // treat the text as a C string.
  ASSERT_TRUE(Storage::WriteAllText(file, std::string("se\0cond 日本語", 15)));
  EXPECT_EQ(Storage::ReadAllText(file), std::string("se\0cond 日本語", 15));
  // The second write replaced the first, and no helper file stays beside the target.
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Settings.json"});
}

TEST(Storage, FailuresReportInsteadOfThrowing) {
  TempFolder dir;
  // Writing does not create the parent folder; callers need CreateDirectory first.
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
  // The limits are set after the fork, so they bind only the child and the test process can go on
  // writing. The child leaves through _exit, which keeps it from returning into the test runner or
  // flushing stdio buffers copied from the parent.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The default action of SIGXFSZ dumps core, so a zero limit keeps a core file from being
    // written.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{limitBytes, limitBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // With the signal ignored, a write past the limit returns an error (EFBIG) instead of killing
    // the child, so the error path of the write can run.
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
  // 256 KiB against a limit of 4096 bytes, so the write cannot finish in the child.
  const std::string big(256 * 1024, 'x');

  // Killed by the kernel in the middle of writing (SIGXFSZ's default action).
  const int killed =
      InChildWithFileLimit(4096, false, [&] { return Storage::WriteAllText(file, big); });
  // Proves that the child really died in the write; had it exited normally, the check that the old
  // text survived would say nothing about interruption.
  ASSERT_TRUE(WIFSIGNALED(killed));
  EXPECT_EQ(WTERMSIG(killed), SIGXFSZ);
  EXPECT_EQ(Storage::ReadAllText(file), old);

  // The write fails part-way and reports it; the temporary is cleaned up.
  std::filesystem::remove_all(dir.Path());
  // A killed process runs no cleanup and may leave its temporary behind. Starting again from an
  // empty folder makes the listing at the end speak for the failing write alone.
  std::filesystem::create_directory(dir.Path());
  ASSERT_TRUE(Storage::WriteAllText(file, old));
  const int failed = InChildWithFileLimit(4096, true, [&] {
    return !Storage::WriteAllText(file, big);  // success of the child = the write said false
  });
  // Exit status 0 means that the body returned true, so WriteAllText reported false and did not
  // crash.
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
  // The file is moved, not copied, and the new path is returned. A second bad copy finds ".bad"
  // taken and becomes ".bad1", so the earlier one is not overwritten.
  EXPECT_EQ(Storage::SetAside(file), file + ".bad");
  ASSERT_TRUE(Storage::WriteAllText(file, "{broken again"));
  EXPECT_EQ(Storage::SetAside(file), file + ".bad1");
  EXPECT_FALSE(Storage::FileExists(file));
  EXPECT_EQ(Storage::ReadAllText(file + ".bad"), "{broken");
  EXPECT_EQ(Storage::ReadAllText(file + ".bad1"), "{broken again");
}

// A pid no process has: a child that has already been reaped.
pid_t GonePid() {
  // Reaping matters: until waitpid collects it, the exited child remains as a zombie and its pid
  // still counts as existing.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(Storage, ReadRefusesWhatIsNoRegularFileWithoutWaiting) {
  namespace fs = std::filesystem;
  TempFolder dir;
  const std::string fifo = dir / "fifo.json";
  // Opening a fifo for reading normally blocks until a writer appears, and none ever does here, so
  // a plain open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(dir / "folder.json");
  // Reading /dev/zero never reaches an end, so the kind of file has to be judged through the link
  // and not by its size or contents.
  fs::create_symlink("/dev/zero", dir / "endless.json");
  // This link names itself and can never be resolved. It counts as kNotAFile, unlike the dangling
  // link below, whose target is simply absent and which reads as kMissing.
  fs::create_symlink(dir / "loop.json", dir / "loop.json");
  fs::create_symlink(dir / "nowhere", dir / "dangling.json");
  ASSERT_TRUE(
      Storage::WriteAllText(dir / "big.json", std::string(Storage::kMaxFileBytes + 1, ' ')));
  ASSERT_TRUE(Storage::WriteAllText(dir / "cap.json", std::string(Storage::kMaxFileBytes, ' ')));
  using S = Storage::ReadStatus;
  // The size limit is inclusive: exactly kMaxFileBytes reads as kOk, and one byte more is
  // kTooLarge. Only reading enforces it, as both files were written successfully.
  const std::vector<std::pair<std::string, S>> cases = {
      {"fifo.json", S::kNotAFile},   {"folder.json", S::kNotAFile}, {"endless.json", S::kNotAFile},
      {"loop.json", S::kNotAFile},   {"big.json", S::kTooLarge},    {"dangling.json", S::kMissing},
      {"missing.json", S::kMissing}, {"cap.json", S::kOk},
  };
  for (const auto& [name, status] : cases) {
    const Storage::ReadResult read = Storage::ReadFile(dir / name);
    EXPECT_EQ(read.status, status) << name;
    // ReadAllText folds every status except kOk into an empty optional, so callers that must tell
    // a missing file from an unusable one need ReadFile.
    EXPECT_EQ(Storage::ReadAllText(dir / name).has_value(), status == S::kOk) << name;
  }
}

TEST(Storage, SetAsideMovesWhateverStandsInTheFilesPlace) {
  TempFolder dir;
  const std::string folder = dir / "Settings.json";
  std::filesystem::create_directory(folder);
  // Something inside the folder shows later that it was renamed whole, with its contents.
  ASSERT_TRUE(Storage::WriteAllText(folder + "/inside", "kept"));
  EXPECT_FALSE(Storage::WriteAllText(folder, "{}"));  // a folder is never replaced
  EXPECT_EQ(Storage::SetAside(folder), folder + ".bad");
  EXPECT_EQ(Storage::ReadAllText(folder + ".bad/inside"), "kept");
  // With the folder out of the way the name is free, and the same write that was refused above
  // succeeds.
  EXPECT_TRUE(Storage::WriteAllText(folder, "{}"));

  const std::string fifo = dir / "Rune.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(Storage::SetAside(fifo), fifo + ".bad");
  // EntryExists is asked because FileExists says false for a folder that is present, so a false
  // from it would not show that the name is free.
  EXPECT_FALSE(Storage::EntryExists(fifo));
}

// A save the player linked elsewhere stays linked: the write replaces the link's target.
TEST(Storage, WriteThroughALinkReplacesItsTarget) {
  namespace fs = std::filesystem;
  TempFolder dir;
  fs::create_directory(dir / "elsewhere");
  ASSERT_TRUE(Storage::WriteAllText(dir / "elsewhere/Settings.json", "old"));
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory of the process.
  fs::create_symlink("elsewhere/Settings.json", dir / "Settings.json");  // relative
  fs::create_symlink(dir / "Settings.json", dir / "Chain.json");         // a link to the link
  ASSERT_TRUE(Storage::WriteAllText(dir / "Chain.json", "new"));
  // Replacing the path by a rename without following it first would turn the link into a plain
  // file, and the target would keep "old".
  EXPECT_TRUE(fs::is_symlink(dir / "Settings.json"));
  EXPECT_TRUE(fs::is_symlink(dir / "Chain.json"));
  EXPECT_EQ(Storage::ReadAllText(dir / "elsewhere/Settings.json"), "new");

  // A link to a target not made yet creates the target.
  fs::create_symlink("elsewhere/Rune.json", dir / "Rune.json");
  ASSERT_TRUE(Storage::WriteAllText(dir / "Rune.json", "made"));
  EXPECT_EQ(Storage::ReadAllText(dir / "elsewhere/Rune.json"), "made");

  // A link to itself has no final target, so the write has to give up and report false.
  fs::create_symlink(dir / "Loop.json", dir / "Loop.json");
  EXPECT_FALSE(Storage::WriteAllText(dir / "Loop.json", "x"));
}

TEST(Storage, AFifoAtTheTemporaryNameDoesNotBlockTheWrite) {
  TempFolder dir;
  const std::string file = dir / "Settings.json";
  // Must match the name that WriteAllText picks for its temporary: the target, ".tmp" and the pid
  // of the writing process. Opening a fifo there for writing would normally wait for a reader.
  const std::string temp = file + ".tmp" + std::to_string(::getpid());
  ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0);
  ASSERT_TRUE(Storage::WriteAllText(file, "saved"));
  EXPECT_EQ(Storage::ReadAllText(file), "saved");
  // The fifo that held the temporary name is gone as well.
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Settings.json"});
}

TEST(Storage, StaleTemporariesOfGoneProcessesAreRemoved) {
  TempFolder dir;
  ASSERT_TRUE(Storage::CreateDirectory(dir / "Option"));
  ASSERT_TRUE(Storage::CreateDirectory(dir / "Rune"));
  const std::string gone = std::to_string(GonePid());
  // The parent process is certainly running and is not this one, so its temporary must be treated
  // as still in use.
  const std::string alive = std::to_string(::getppid());
  // Only the first two names qualify: a file name, then ".tmp", then the digits of a pid that is
  // gone. The others have a living pid, no pid, nothing before ".tmp", a suffix that is not all
  // digits, or no ".tmp" at all.
  for (const std::string& name : std::vector<std::string>{
           "Option/Settings.json.tmp" + gone, "Rune/RuneDarkMage.json.tmp" + gone,
           "Rune/RuneWolf.json.tmp" + alive, "Rune/notes.tmp", "Rune/.tmp" + gone,
           "Rune/RuneWolf.json.tmp12x", "Option/Settings.json"}) {
    ASSERT_TRUE(Storage::WriteAllText(dir / name, "x")) << name;
  }
  // A folder is kept even though its name fits the pattern.
  ASSERT_TRUE(Storage::CreateDirectory(dir / ("Rune/Folder.tmp" + gone)));
  // The result counts removed files, and the search reaches the folders below the given one.
  EXPECT_EQ(Storage::RemoveStaleTemporaries(dir.Path()), 2);
  EXPECT_EQ(FolderEntries(dir / "Option"), std::vector<std::string>{"Settings.json"});
  std::vector<std::string> kept = {".tmp" + gone, "Folder.tmp" + gone, "RuneWolf.json.tmp" + alive,
                                   "RuneWolf.json.tmp12x", "notes.tmp"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(FolderEntries(dir / "Rune"), kept);
  EXPECT_EQ(Storage::RemoveStaleTemporaries(dir / "missing"), 0);
}

// One slash ends up between the parts whether neither, one or both bring their own: "data/" and
// "/Option" give "data/Option". An empty part adds no slash.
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
      // The value is copied because the pointer from getenv may stop being valid once the variable
      // is changed. nullopt records that the variable was unset, which is different from set but
      // empty.
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
  }
  void TearDown() override {
    // A variable that was unset is removed again; setting it to an empty text would leave it
    // defined for later tests.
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
  // A relative XDG_DATA_HOME is ignored, so the folder cannot depend on the working directory.
  for (const char* ignored : {"", "relative/xdg"}) {
    ::setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(Storage::DataFolder(), "/home/player/.local/share/isekai") << ignored;
  }
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Storage::DataFolder(), "/home/player/.local/share/isekai");
  Storage::SetDataFolder("/tmp/saves");
  // The override wins over both variables and is used as given, without the "isekai" part.
  EXPECT_EQ(Storage::DataFolder(), "/tmp/saves");
}

TEST(Device, QualityLevelIsClampedAndMemoryIsKnown) {
  EXPECT_EQ(Device::QualityLevel(), Device::kDefaultQualityLevel);
  // Levels are clamped to 0..5, so 9 becomes 5 and -1 becomes 0.
  Device::SetQualityLevel(9);
  EXPECT_EQ(Device::QualityLevel(), 5);
  Device::SetQualityLevel(-1);
  EXPECT_EQ(Device::QualityLevel(), 0);
  // The level outlives this test, and the first check above expects the default, so a repeated run
  // in the same process would fail without this.
  Device::SetQualityLevel(Device::kDefaultQualityLevel);

  EXPECT_GT(Device::SystemMemorySizeMb(), 256);
  EXPECT_EQ(Device::GraphicsMemorySizeMb(), Device::kHeadlessGraphicsMemoryMb);
}

}  // namespace
}  // namespace engine

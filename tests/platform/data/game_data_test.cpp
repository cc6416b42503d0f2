// Whatever stands in the data folder where a file or folder belongs stops the load with a
// DataError naming it, at once: nothing is waited on, nothing is read without bound.

#include "platform/data/game_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "../storage/temp_folder.h"
#include "platform/data/data_error.h"
#include "platform/data/record_store.h"
#include "platform/data/template_library.h"
#include "platform/storage/storage.h"
#include "test_probe.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every case puts one bad entry into an otherwise empty data folder and loads it. A pipe without a
// writer blocks whoever opens it for reading, and /dev/zero has no end, so a loader that opens
// before it looks at the entry's type would hang here rather than fail an expectation.
TEST(GameDataTest, OddEntriesAreNamedDataErrors) {
  test::TestProbe::Register();
  // The brackets balance, so the text is valid JSON and the nesting alone can be refused: 10000
  // levels against a limit of 200.
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  struct Case {
    const char* entry;  // what the message names, relative to the folder
    std::function<void(const std::string& path)> make;
    const char* problem;
  };
  // Each size or value lies clearly past its limit: 5 << 20 is 5,242,880 bytes where 4 MB is
  // 4,194,304, and 1e400 is beyond the largest double, about 1.8e308.
  const std::vector<Case> cases = {
      {"templates/Loop.json", [](const std::string& p) { fs::create_symlink(p, p); },
       "a link that leads nowhere"},
      {"templates/Pipe.json", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
       "is not a regular file"},
      {"templates/Zero.json", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "is not a regular file"},
      {"templates/Big.json",
       [](const std::string& p) { Storage::WriteAllText(p, std::string(5 << 20, ' ')); },
       "is larger than 4 MB"},
      {"templates/Deep.json",
       [&](const std::string& p) {
         // The brackets become the value of label, three levels down already: the node, its
         // components array and the component.
         Storage::WriteAllText(
             p, R"({"components": [{"type": "TestProbe", "hp": 1, "label": )" + deep + "}]}");
       },
       "nested deeper than 200 levels"},
      {"templates/Huge.json",
       [](const std::string& p) { Storage::WriteAllText(p, R"({"position": [0, 1e400, 0]})"); },
       "not valid JSON: number overflow"},
      {"physics.json", [](const std::string& p) { fs::create_directory(p); },
       "is not a regular file"},
      {"sounds", [](const std::string& p) { Storage::WriteAllText(p, "{}"); }, "expected a folder"},
      {"scenes/Pipe.json", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    testing::TempFolder dir;
    // Both folders exist in every case, because a pipe or link can't be made in a folder that
    // isn't there.
    fs::create_directory(dir / "templates");
    fs::create_directory(dir / "scenes");
    c.make(dir / c.entry);
    World world;
    try {
      LoadGameData(world, dir.Path());
      // Reached only if the load returns. An exception of another type isn't caught below and
      // fails the test by itself.
      ADD_FAILURE() << c.entry << ": no error";
    } catch (const DataError& e) {
      // The file has to match as a whole path, while the problem need only occur somewhere in the
      // message.
      EXPECT_EQ(e.File(), dir / c.entry) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

// Links to folders are followed, once: a link back into the data is named, not walked round.
TEST(GameDataTest, LinkedFoldersAreReadOnceAndBrokenLinksNamed) {
  testing::TempFolder shared;
  ASSERT_TRUE(Storage::WriteAllText(shared / "Rock.json", "{}"));
  {
    testing::TempFolder dir;
    fs::create_directories(dir / "templates");
    fs::create_directory(dir / "scenes");
    // The link leads out of the data folder into a second temporary one, so Rock can only be found
    // by following it.
    fs::create_directory_symlink(shared.Path(), dir / "templates/shared");
    World world;
    LoadGameData(world, dir.Path());
    EXPECT_NE(world.Get<TemplateLibrary>().Find("Rock"), nullptr);
  }
  struct Case {
    const char* entry;
    std::function<void(const std::string& path, const std::string& folder)> make;
    const char* problem;
  };
  // The first link points at templates itself, so a walk that kept no note of the folders read
  // would go on through again/again without end. The next two fail differently: one link is its
  // own target, the other's target is absent.
  const std::vector<Case> cases = {
      {"templates/again",
       [](const std::string& p, const std::string& f) { fs::create_directory_symlink(f, p); },
       "a link back to a folder already read"},
      {"templates/units",
       [](const std::string& p, const std::string&) { fs::create_symlink(p, p); },
       "a link that leads nowhere"},
      {"templates/gone",
       [](const std::string& p, const std::string&) { fs::create_symlink(p + "-missing", p); },
       "a link that leads nowhere"},
      {"templates/Wolf.json",
       [](const std::string& p, const std::string&) { fs::create_directory(p); },
       "is a folder, not a file"},
  };
  for (const Case& c : cases) {
    testing::TempFolder dir;
    fs::create_directory(dir / "templates");
    fs::create_directory(dir / "scenes");
    // Only the first case uses the second argument, the folder its link leads back to.
    c.make(dir / c.entry, dir / "templates");
    World world;
    try {
      LoadGameData(world, dir.Path());
      ADD_FAILURE() << c.entry << ": no error";
    } catch (const DataError& e) {
      EXPECT_EQ(e.File(), dir / c.entry) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

TEST(GameDataTest, ARecordFileThatIsAFolderIsNamed) {
  testing::TempFolder dir;
  fs::create_directory(dir / "GameConf.json");
  World world;
  RecordStore& records = world.Get<RecordStore>();
  records.SetFolder(dir.Path());
  // Has answers true although the entry is a folder; the kind of entry is refused when the record
  // is asked for.
  EXPECT_TRUE(records.Has("GameConf"));
  try {
    records.Record("GameConf");
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    // The text (file) stands where a field path would, since no single field is at fault.
    EXPECT_NE(std::string(e.what()).find("GameConf.json: (file): is not a regular file"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace engine

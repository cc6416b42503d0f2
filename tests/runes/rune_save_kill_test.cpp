// Killing the game while it saves runes: a child process saves into the hero's file over and
// over, alternating two records, and is killed with SIGKILL at a random moment, 200 times. The
// file left is always one whole record, never a cut or empty one, and the temporaries the kills
// leave are cleared by the start-up sweep.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/storage/storage.h"
#include "rune_fixture.h"

namespace game::testing {
namespace {

class RuneSaveKill : public RuneTest {};

TEST_F(RuneSaveKill, AKilledSaveLeavesTheOldFileOrTheNewOneNeverACutOne) {
  std::filesystem::create_directories(RuneFolder());
  MakeHero();
  const std::string file = SaveFile("RookieNight");
  runes->AdSaveHeroRune(RuneNpc{RuneName::マジックアロー}, 4);
  const std::string withArrow = ReadFile(file);
  runes->AdSaveHeroRune(RuneNpc{RuneName::サンダーボルト}, 4);
  const std::string withBolt = ReadFile(file);
  ASSERT_NE(withArrow, withBolt);

  std::mt19937 rng(20260101);
  std::uniform_int_distribution<int> delayMicros(0, 12000);
  int midWrite = 0;
  for (int round = 0; round < 200; ++round) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves for as long as it lives.
      for (int i = 0;; ++i) {
        runes->AdSaveHeroRune(RuneNpc{i % 2 ? RuneName::マジックアロー : RuneName::サンダーボルト},
                              4);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string left = ReadFile(file);
    ASSERT_TRUE(left == withArrow || left == withBolt)
        << "round " << round << " left " << left.size() << " bytes:\n"
        << left;
    // A kill between the temporary's creation and its rename leaves the temporary behind.
    if (std::filesystem::exists(file + ".tmp" + std::to_string(child))) ++midWrite;
  }
  std::printf("rune save kill: 200 kills, %d during a write, the file whole every time\n",
              midWrite);
  EXPECT_GT(midWrite, 0) << "no kill landed while a save was being written";
  // The next start-up's sweep of the data folder clears every one of them.
  EXPECT_EQ(engine::Storage::RemoveStaleTemporaries(game.dataFolder.Path()), midWrite);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(RuneFolder()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace game::testing

#pragma once
// Runs the game program with arguments and collects its exit code and output.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "platform/storage/storage.h"

namespace app::testing {

struct ProgramResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// "K,K,...,K", `count` times.
inline std::string Kinds(const char* kind, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(kind);
  return list;
}

// With `interruptAfter` above zero the program gets SIGINT (Ctrl-C) that long after it starts.
inline ProgramResult RunGame(const std::vector<std::string>& args,
                             std::chrono::milliseconds interruptAfter = {}) {
  engine::testing::TempFolder dir;
  const std::string outFile = dir / "out";
  const std::string errFile = dir / "err";
  std::vector<std::string> argv = {GAME_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  if (interruptAfter.count() > 0) {
    std::this_thread::sleep_for(interruptAfter);
    ::kill(pid, SIGINT);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramResult r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = engine::Storage::ReadAllText(outFile).value_or("");
  r.err = engine::Storage::ReadAllText(errFile).value_or("");
  return r;
}

}  // namespace app::testing

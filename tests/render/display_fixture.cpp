/*
 * Finds an X display for the render tests, starting a private Xvfb when DISPLAY is unset or empty,
 * and keeps the driver libraries' allocations out of leak reports. EnsureDisplay decides once per
 * process and repeats the answer to later callers; a server started here is stopped by an exit
 * handler. PinLoadedLibraries covers only what is loaded when it is called, so it belongs after
 * the window has brought in the GL driver.
 */
#include "display_fixture.h"

#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

// Mesa, LLVM, fontconfig and the X libraries keep process-lifetime allocations; they are not
// ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\nleak:libGL.so\nleak:libgallium\nleak:libLLVM\nleak:_dri.so\nleak:libX11\n"
         "leak:libxcb\nleak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libglapi\n"
         "leak:libEGL\nleak:libexpat\n";
}

namespace render_test {

namespace {

pid_t xvfbPid = 0;

void StopXvfb() {
  if (xvfbPid > 0) {
    kill(xvfbPid, SIGTERM);
    waitpid(xvfbPid, nullptr, 0);
    xvfbPid = 0;
  }
}

// Starts Xvfb on a free display (it reports the number through a pipe).
bool StartXvfb(std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "pipe failed";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    why = "fork failed";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    // Reached only when execlp fails; _exit leaves without running the exit handlers copied from
    // the test program.
    _exit(127);
  }
  // With the parent's write end closed, the read below meets end-of-file if the child dies before
  // reporting a number.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    waitpid(pid, nullptr, 0);
    why = "no X display: DISPLAY is unset and Xvfb could not be started (install xvfb)";
    return false;
  }
  xvfbPid = pid;
  std::atexit(StopXvfb);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

}  // namespace

void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

bool EnsureDisplay(std::string& why) {
  static bool tried = false;
  static bool ok = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* display = std::getenv("DISPLAY");
    ok = (display && *display) || StartXvfb(reason);
  }
  why = reason;
  return ok;
}

}  // namespace render_test

#include "platform/storage/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {

std::string& OverrideFolder() {
  static std::string folder;
  return folder;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write(2) until done, retrying short writes and interruptions.
bool WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; failure here does not undo a completed replacement.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string Storage::DataFolder() {
  if (!OverrideFolder().empty()) return OverrideFolder();
  // XDG base directories must be absolute; a relative XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return PathJoin(xdg, "isekai");
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return PathJoin(PathJoin(home, ".local/share"), "isekai");
  }
  return PathJoin(".local/share", "isekai");
}

void Storage::SetDataFolder(std::string path) {
  OverrideFolder() = std::move(path);
}

bool Storage::DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Storage::CreateDirectory(const std::string& path) {
  if (path.empty()) return false;
  // Each prefix ending before a '/' is a parent to create first.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return DirectoryExists(path);
}

bool Storage::FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Storage::ReadAllText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool Storage::WriteAllText(const std::string& path, std::string_view text) {
  if (path.empty() || path.back() == '/') return false;
  // Same folder as the target, so the rename never crosses file systems. The process id keeps
  // two processes writing the same file from sharing a temporary.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteFully(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(ParentOf(path));
  return true;
}

std::string Storage::SetAside(const std::string& path) {
  if (!FileExists(path)) return {};
  std::string target = path + ".bad";
  for (int n = 1; ::access(target.c_str(), F_OK) == 0; ++n) {
    if (n > 999) return {};
    target = path + ".bad" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) return {};
  return target;
}

std::string Storage::PathJoin(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  const bool aSlash = out.back() == '/';
  const bool bSlash = b.front() == '/';
  if (aSlash && bSlash) {
    b.remove_prefix(1);
  } else if (!aSlash && !bSlash) {
    out += '/';
  }
  out += b;
  return out;
}

}  // namespace engine

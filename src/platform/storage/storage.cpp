#include "platform/storage/storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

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

// Where a write to `path` lands: `path` itself, or the end of its chain of symbolic links
// (relative links count from the link's folder). Nothing for a loop or an unreadable link.
std::optional<std::string> WriteTarget(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return at;
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return at;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), link, sizeof link);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof link) return std::nullopt;
    const std::string next(link, static_cast<size_t>(n));
    at = next.front() == '/' ? next : Storage::PathJoin(ParentOf(at), next);
  }
  return std::nullopt;
}

// "<name>.tmp<digits>" with a non-empty name: the pid, or 0 when the name is not ours.
pid_t TemporaryOwner(std::string_view name) {
  const size_t mark = name.rfind(".tmp");
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view digits = name.substr(mark + 4);
  if (digits.empty() || digits.size() > 9) return 0;
  pid_t pid = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

bool ProcessGone(pid_t pid) {
  // Our own pid on a file found at start-up belongs to an earlier process that had it.
  if (pid == ::getpid()) return true;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

int RemoveStaleIn(const std::string& folder, int levelsLeft) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  std::vector<std::string> below;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = Storage::PathJoin(folder, name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (levelsLeft > 0) below.push_back(path);
    } else if (S_ISREG(st.st_mode)) {
      const pid_t owner = TemporaryOwner(name);
      if (owner > 0 && ProcessGone(owner)) stale.push_back(path);
    }
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& path : stale) removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
  for (const std::string& path : below) removed += RemoveStaleIn(path, levelsLeft - 1);
  return removed;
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

bool Storage::EntryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

Storage::ReadResult Storage::ReadFile(const std::string& path, size_t maxBytes) {
  ReadResult result;
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      result.status = ReadStatus::kMissing;
    } else if (errno == ELOOP || errno == ENXIO || errno == ENODEV) {
      result.status = ReadStatus::kNotAFile;
    } else {
      result.status = ReadStatus::kFailed;
    }
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    result.status = ReadStatus::kFailed;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    result.status = ReadStatus::kNotAFile;
    return result;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    result.status = ReadStatus::kTooLarge;
    return result;
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buffer[8192];
  // The file may grow while it is read: one byte past the cap is enough to refuse it.
  while (text.size() <= maxBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      result.status = ReadStatus::kFailed;
      return result;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (text.size() > maxBytes) {
    result.status = ReadStatus::kTooLarge;
    return result;
  }
  result.status = ReadStatus::kOk;
  result.text = std::move(text);
  return result;
}

const char* Storage::Describe(ReadStatus status) {
  switch (status) {
    case ReadStatus::kOk:
      return "was read";
    case ReadStatus::kMissing:
      return "does not exist";
    case ReadStatus::kNotAFile:
      return "is not a regular file (a folder, FIFO, device or link loop stands in its place)";
    case ReadStatus::kTooLarge:
      return "is larger than 4 MB";
    case ReadStatus::kFailed:
      break;
  }
  return "cannot be read";
}

std::optional<std::string> Storage::ReadAllText(const std::string& path) {
  ReadResult read = ReadFile(path);
  if (read.status != ReadStatus::kOk) return std::nullopt;
  return std::move(read.text);
}

bool Storage::WriteAllText(const std::string& path, std::string_view text) {
  if (path.empty() || path.back() == '/') return false;
  const std::optional<std::string> target = WriteTarget(path);
  if (!target) return false;
  // Same folder as the target, so the rename never crosses file systems. The process id keeps
  // two processes writing the same file from sharing a temporary.
  const std::string temp = *target + ".tmp" + std::to_string(::getpid());
  // Whatever a killed earlier process of this pid left there goes first; O_EXCL and O_NOFOLLOW
  // then make sure the bytes go to a new file of ours, not through a link or into a FIFO.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteFully(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), target->c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(ParentOf(*target));
  return true;
}

std::string Storage::SetAside(const std::string& path) {
  if (!EntryExists(path)) return {};
  std::string target = path + ".bad";
  for (int n = 1; EntryExists(target); ++n) {
    if (n > 999) return {};
    target = path + ".bad" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) return {};
  return target;
}

int Storage::RemoveStaleTemporaries(const std::string& folder) {
  return RemoveStaleIn(folder, 2);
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

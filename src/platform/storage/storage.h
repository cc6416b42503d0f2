#pragma once
// Whole-file access in the device's persistent data folder (saves and settings).
//
// Contract: nothing here throws into game code. Reads give nothing on failure, writes report
// success, and WriteAllText replaces a file atomically: a write interrupted at any point (a full
// disk, a killed process, a power cut after the rename's fsync) leaves either the old file or the
// new one, never a mix.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
 public:
  // The persistent data folder: SetDataFolder's value, else $XDG_DATA_HOME/isekai (when that
  // is absolute), else ~/.local/share/isekai. It may not exist yet; callers create the
  // subfolders they use.
  static std::string DataFolder();
  // Overrides the folder for the rest of the process (the --data-dir flag, tests). An empty
  // path returns to the default.
  static void SetDataFolder(std::string path);

  static bool DirectoryExists(const std::string& path);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  static bool FileExists(const std::string& path);

  // The file's bytes, or nothing when it is absent or unreadable.
  static std::optional<std::string> ReadAllText(const std::string& path);
  // Writes a temporary file beside `path`, flushes and syncs it, then renames it over `path`.
  // The folder must exist. False (with the old file untouched) on any failure.
  static bool WriteAllText(const std::string& path, std::string_view text);

  // Renames a file the caller could not use to `path + ".bad"` (or ".bad1", ".bad2", ... when
  // taken), so the player's data is kept while the caller goes on with defaults. Returns the
  // new path, or an empty string when nothing was moved.
  static std::string SetAside(const std::string& path);

  // `a` and `b` joined by one '/'.
  static std::string PathJoin(std::string_view a, std::string_view b);
};

}  // namespace engine

#pragma once
// Whole-file access in the device's persistent data folder (saves and settings), and the one
// careful way the engine reads any file of its own (data files included).
//
// Contract: nothing here throws into game code. Reads give nothing on failure, writes report
// success, and WriteAllText replaces a file atomically: a write interrupted at any point (a full
// disk, a killed process, a power cut after the rename's fsync) leaves either the old file or the
// new one, never a mix. Reads never block: only regular files are read (a FIFO, a device or a
// folder in a file's place is refused at once), and never more than a size cap.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
 public:
  // Saves, settings and data files are small; anything larger is not one of ours.
  static constexpr size_t kMaxFileBytes = 4u << 20;

  enum class ReadStatus {
    kOk,
    kMissing,   // nothing of that name (or a link that leads nowhere)
    kNotAFile,  // a folder, FIFO, device or socket stands in its place
    kTooLarge,  // above the cap
    kFailed,    // there, but the system refused to read it (permissions, I/O error)
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::kMissing;
    std::string text;  // the bytes when kOk
  };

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
  // Whether anything at all (file, folder, link, FIFO) has that name.
  static bool EntryExists(const std::string& path);

  // A whole regular file of at most `maxBytes`, following links; never waits on a FIFO.
  static ReadResult ReadFile(const std::string& path, size_t maxBytes = kMaxFileBytes);
  // What a failed read means, for messages ("is a folder, FIFO or device, not a file").
  static const char* Describe(ReadStatus status);
  // The file's bytes, or nothing when ReadFile gives anything but kOk.
  static std::optional<std::string> ReadAllText(const std::string& path);

  // Writes a temporary file beside the target, flushes and syncs it, then renames it over the
  // target. The target is `path`, or, when `path` is a symbolic link, the file the link leads
  // to (so a save the player linked elsewhere stays linked). The folder must exist. False (with
  // the old file untouched) on any failure, a folder in the target's place included.
  static bool WriteAllText(const std::string& path, std::string_view text);

  // Renames an entry the caller could not use (a corrupt file, a folder or FIFO in a file's
  // place) to `path + ".bad"` (or ".bad1", ".bad2", ... when taken), so the player's data is
  // kept while the caller goes on with defaults. Returns the new path, or an empty string when
  // nothing was moved.
  static std::string SetAside(const std::string& path);

  // Removes the temporary files WriteAllText leaves behind when its process is killed
  // mid-write (`<name>.tmp<pid>` whose process is gone), in `folder` and the folders below it
  // (links not followed, three levels at most). Returns how many were removed.
  static int RemoveStaleTemporaries(const std::string& folder);

  // `a` and `b` joined by one '/'.
  static std::string PathJoin(std::string_view a, std::string_view b);
};

}  // namespace engine

/*
 * Turns a recorded session into JSON text and back, and supplies the digests and save files that
 * go with it. ToText and ParseReplay are a pair: the member names, array shapes and hex digests
 * written by one are what the other demands, so a change to either needs its match. Parsing goes
 * through Reader, which keeps the first complaint, and the caller's replay is replaced only once
 * the whole text has passed. SnapshotSaves and RestoreSaves carry save files between a folder and
 * the map inside the replay, and both apply the path rule that parsing applies.
 */
#include "app/replay_file.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/input/key.h"
#include "platform/storage/storage.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Type = engine::InputEvent::Type;
namespace fs = std::filesystem;

constexpr std::string_view kFormat = "isekai-replay";
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
constexpr size_t kMaxSaveFile = 256 * 1024;
constexpr size_t kMaxSaves = 4 * 1024 * 1024;
// Exclusive bound: pointer ids 0 to 9 are accepted.
constexpr int kMaxPointer = 10;

// FNV-1a: XOR the byte in, then multiply. The cast to unsigned char matters, since a negative char
// would be sign-extended and flip the upper bits of the hash. The state is passed by reference, so
// successive calls continue one digest.
void Fnv(uint64_t& h, std::string_view bytes) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
}

// Feeds the value as eight bytes, lowest first, by shifting rather than by reading memory, so the
// result does not depend on the machine's byte order.
void Fnv(uint64_t& h, uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    h ^= (value >> (8 * i)) & 0xffu;
    h *= kFnvPrime;
  }
}

// Always 16 digits, padded with zeros, because FromHex refuses other lengths. The buffer's 17th
// byte holds the terminating zero.
std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// Strict inverse of Hex: exactly 16 lowercase digits, so uppercase, a prefix or a sign gives
// nullopt. Each digit shifts the value by four bits: a text ending in "1f" after zeros gives 1 *
// 16 + 15 = 31. Sixteen digits fill 64 bits exactly, so nothing is shifted out.
std::optional<uint64_t> FromHex(const std::string& text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

// Tests one file or folder name, not a path. The ".navcache" part may stand anywhere in the name,
// so a suffix after it still counts as a cache.
bool IsCache(const std::string& name) {
  return name.empty() || name[0] == '.' || name.find(".navcache") != std::string::npos;
}

// A save path a recording may carry: relative, '/'-separated, without "." or ".." parts.
bool SafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t at = 0;
  while (at <= path.size()) {
    // Without a further slash, find gives npos and min turns that into the end of the path, so the
    // last part is checked like the others. For "a/b" the parts are "a" and "b", then at becomes
    // 4, past the size of 3, and the loop ends. "a//b" is refused for its empty middle part.
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string_view part(path.data() + at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = slash + 1;
  }
  // A zero byte would end the name early in system calls that take C strings, so the file opened
  // would not be the path checked here.
  return path.find('\0') == std::string::npos;
}

// One event as an array of frame, kind and the kind's own members. ReadEvent checks the exact
// member count: 6 for down and up, 5 for move, 3 for keys, 2 for focusLost. Keys are stored by
// name, not by enum value, so renumbering the enum leaves old recordings readable.
Json EventJson(const engine::RecordedEvent& r) {
  const engine::InputEvent& e = r.event;
  // Positions are floats; widened to double they read back as exactly the same float.
  const double x = e.position.x, y = e.position.y;
  switch (e.type) {
    case Type::kPointerDown:
      return Json::array({r.frame, "down", e.pointerId, e.button, x, y});
    case Type::kPointerMove:
      return Json::array({r.frame, "move", e.pointerId, x, y});
    case Type::kPointerUp:
      return Json::array({r.frame, "up", e.pointerId, e.button, x, y});
    case Type::kKeyDown:
      return Json::array({r.frame, "keyDown", engine::KeyName(e.key)});
    case Type::kKeyUp:
      return Json::array({r.frame, "keyUp", engine::KeyName(e.key)});
    case Type::kFocusLost:
      return Json::array({r.frame, "focusLost"});
  }
  // Reached only when the type holds none of the values above; the function still has to return an
  // event that ReadEvent accepts.
  return Json::array({r.frame, "focusLost"});
}

// Reading with the field's name in every complaint.
class Reader {
 public:
  std::string error;

  // Returns false so that a check can end with "return Fail(...)" and calls can be chained. Only
  // the first complaint is kept; later ones do not overwrite it.
  bool Fail(const std::string& field, const std::string& problem) {
    if (error.empty()) error = field + ": " + problem;
    return false;
  }
  // A missing optional member succeeds and leaves `out` at the caller's default. A member that is
  // present with the wrong type fails even when optional.
  bool Text(const Json& object, const char* key, std::string& out, bool required = true) {
    const auto it = object.find(key);
    if (it == object.end()) return !required || Fail(key, "missing");
    if (!it->is_string()) return Fail(key, "expected a text");
    out = it->get<std::string>();
    return true;
  }
  bool Bool(const Json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;  // false when left out
    if (!it->is_boolean()) return Fail(key, "expected true or false");
    out = it->get<bool>();
    return true;
  }
  bool Whole(const Json& value, const std::string& field, uint64_t& out) {
    // The library keeps signed and unsigned integers as separate types, so a signed one is
    // accepted too if it is not negative. Fractions such as 3.0 are refused.
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<int64_t>() >= 0)) {
      return Fail(field, "expected a whole number from 0 up");
    }
    out = value.get<uint64_t>();
    return true;
  }
  bool Whole(const Json& object, const char* key, uint64_t& out) {
    const auto it = object.find(key);
    if (it == object.end()) return Fail(key, "missing");
    return Whole(*it, std::string(key), out);
  }
  bool Int(const Json& value, const std::string& field, int lo, int hi, int& out) {
    // The range is tested in 64 bits before narrowing to int. An unsigned number too big for
    // int64_t turns negative in the conversion and so falls below lo, which is 0 or 1 in the calls
    // of this file.
    if (!value.is_number_integer() || value.get<int64_t>() < lo || value.get<int64_t>() > hi) {
      return Fail(field, "expected a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi));
    }
    out = static_cast<int>(value.get<int64_t>());
    return true;
  }
  // The limit of 1e9 is tested on the double, so the cast to float below cannot overflow. Integers
  // are accepted as well, since a position may be written without a fraction.
  bool Float(const Json& value, const std::string& field, float& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::fabs(value.get<double>()) > 1e9) {
      return Fail(field, "expected a number");
    }
    out = static_cast<float>(value.get<double>());
    return true;
  }
};

// Reads what EventJson writes. `floor` is the frame of the event before; an equal frame is fine,
// as several events can fall in one frame. On failure `out` may be partly filled, so the caller
// must drop it.
bool ReadEvent(Reader& r, const Json& item, const std::string& field, uint64_t floor,
               engine::RecordedEvent& out) {
  if (!item.is_array() || item.size() < 2 || !item[1].is_string()) {
    return r.Fail(field, "expected [frame, kind, ...]");
  }
  if (!r.Whole(item[0], field + "[0]", out.frame)) return false;
  if (out.frame < floor) return r.Fail(field, "frames must not decrease");
  const std::string kind = item[1].get<std::string>();
  engine::InputEvent& e = out.event;
  // Has to come first in each chain below: it proves the member count before item[2] and later are
  // indexed, and indexing a const array past its end is undefined.
  const auto sized = [&](size_t n) {
    return item.size() == n || r.Fail(field, kind + " takes " + std::to_string(n) + " members");
  };
  if (kind == "down" || kind == "up") {
    e.type = kind == "down" ? Type::kPointerDown : Type::kPointerUp;
    return sized(6) && r.Int(item[2], field + "[2]", 0, kMaxPointer - 1, e.pointerId) &&
           r.Int(item[3], field + "[3]", 0, 2, e.button) &&
           r.Float(item[4], field + "[4]", e.position.x) &&
           r.Float(item[5], field + "[5]", e.position.y);
  }
  if (kind == "move") {
    e.type = Type::kPointerMove;
    return sized(5) && r.Int(item[2], field + "[2]", 0, kMaxPointer - 1, e.pointerId) &&
           r.Float(item[3], field + "[3]", e.position.x) &&
           r.Float(item[4], field + "[4]", e.position.y);
  }
  if (kind == "keyDown" || kind == "keyUp") {
    e.type = kind == "keyDown" ? Type::kKeyDown : Type::kKeyUp;
    if (!sized(3)) return false;
    // A member that is not a string becomes nullopt and gets the same complaint as an unknown
    // name; dump() shows it as it stands in the file.
    const std::optional<engine::Key> key =
        item[2].is_string() ? engine::KeyFromName(item[2].get<std::string>()) : std::nullopt;
    if (!key) return r.Fail(field + "[2]", "unknown key " + item[2].dump());
    e.key = *key;
    return true;
  }
  if (kind == "focusLost") {
    e.type = Type::kFocusLost;
    return sized(2);
  }
  return r.Fail(field + "[1]", "unknown kind \"" + kind + "\"");
}

}  // namespace

uint64_t WorldDigest(engine::World& world) {
  uint64_t h = kFnvOffset;
  Fnv(h, world.Rng().Digest());
  // The clock's exact bits are hashed, so even a difference in the last binary place changes the
  // digest.
  Fnv(h, std::bit_cast<uint64_t>(world.Time().Now()));
  Fnv(h, static_cast<uint64_t>(world.ObjectCount()));
  return h;
}

// Hashes relative names, sizes and bytes in sorted order, so the result does not depend on where
// the folder lies. One unreadable file empties the whole result instead of giving a hash of the
// rest.
std::string ContentHash(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(folder, ec), end;
  if (ec) return {};
  for (; it != end; it.increment(ec)) {
    if (ec) return {};
    const std::string name = it->path().filename().string();
    if (IsCache(name)) {
      // Skipping the entry alone would still let the iterator descend into a cache folder; this
      // keeps its contents out too.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(ec)) {
      files.push_back(it->path().lexically_relative(folder).generic_string());
    }
  }
  // Directory iteration has no defined order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t h = kFnvOffset;
  for (const std::string& file : files) {
    const std::optional<std::string> bytes =
        engine::Storage::ReadAllText(engine::Storage::PathJoin(folder, file));
    if (!bytes) return {};
    Fnv(h, file);
    // The size goes in before the bytes, so that moving bytes across the border between a file and
    // the next name changes the hash.
    Fnv(h, static_cast<uint64_t>(bytes->size()));
    Fnv(h, *bytes);
  }
  return Hex(h);
}

std::string ToText(const ReplayFile& replay) {
  // The ordered JSON type keeps members in the order they are set here, which is the order they
  // appear in the file.
  Json header = Json::object();
  header["format"] = kFormat;
  header["version"] = ReplayFile::kFormatVersion;
  header["program"] = replay.program;
  header["content"] = replay.content;
  header["recorded"] = replay.recorded;
  header["seed"] = replay.seed;
  header["scene"] = replay.scene;
  header["hero"] = replay.hero;
  header["friends"] = replay.friends;
  header["auto"] = replay.autoPlay;
  header["frameSeconds"] = static_cast<double>(replay.frameSeconds);
  header["firstFrame"] = replay.firstFrame;
  header["lastFrame"] = replay.lastFrame;
  header["end"] = replay.end;
  header["saves"] = Json::object();
  for (const auto& [path, bytes] : replay.saves) header["saves"][path] = bytes;

  // One member a line, and one element a line in the long lists, so files read and diff well.
  std::string text = "{\n";
  // Every header line can end with a comma because the three lists follow it. Only the last list
  // leaves its comma out, so a member added after "checks" must take over that role.
  for (auto it = header.begin(); it != header.end(); ++it) {
    text += "  " + Json(it.key()).dump() + ": " + it.value().dump() + ",\n";
  }
  const auto list = [&text](const char* key, const std::vector<Json>& items, bool last) {
    text += std::string("  \"") + key + "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
      text += (i == 0 ? "\n    " : ",\n    ") + items[i].dump();
    }
    text += items.empty() ? "]" : "\n  ]";
    text += last ? "\n" : ",\n";
  };
  std::vector<Json> items;
  for (const engine::RecordedScreen& s : replay.input.screens) {
    items.push_back(Json::array({s.frame, s.width, s.height}));
  }
  list("screens", items, false);
  items.clear();
  for (const engine::RecordedEvent& e : replay.input.events) items.push_back(EventJson(e));
  list("input", items, false);
  items.clear();
  for (const ReplayCheck& c : replay.checks) items.push_back(Json::array({c.frame, Hex(c.digest)}));
  list("checks", items, true);
  text += "}\n";
  return text;
}

// Collects into a local copy and moves it out at the end, so a failed parse leaves the caller's
// `replay` as it was.
std::string ParseReplay(std::string_view text, ReplayFile& replay) {
  // The last argument turns exceptions off: bad text gives a discarded value, tested on the next
  // line.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return "not valid JSON";
  if (!root.is_object()) return "expected a JSON object";
  Reader r;
  std::string format;
  if (!r.Text(root, "format", format)) return r.error;
  if (format != kFormat) return "format: not a replay (\"" + format + "\")";
  uint64_t version = 0;
  if (!r.Whole(root, "version", version)) return r.error;
  // Checked before the remaining members, so a file of another version is reported as such and not
  // as one with odd fields.
  if (version != ReplayFile::kFormatVersion) {
    return "version: format version " + std::to_string(version) + ", this program reads " +
           std::to_string(ReplayFile::kFormatVersion);
  }
  ReplayFile out;
  int scene = 0;
  // Stops at the first member that fails, and r.error names it. recorded, hero, friends and end
  // may be missing and stay empty; a missing scene counts as 0, and a missing auto as false.
  if (!r.Text(root, "program", out.program) || !r.Text(root, "content", out.content) ||
      !r.Text(root, "recorded", out.recorded, false) || !r.Whole(root, "seed", out.seed) ||
      !r.Int(root.value("scene", Json(0)), "scene", 0, 8, scene) ||
      !r.Text(root, "hero", out.hero, false) || !r.Text(root, "friends", out.friends, false) ||
      !r.Bool(root, "auto", out.autoPlay) || !r.Whole(root, "firstFrame", out.firstFrame) ||
      !r.Whole(root, "lastFrame", out.lastFrame) || !r.Text(root, "end", out.end, false)) {
    return r.error;
  }
  out.scene = scene;
  if (!root.contains("frameSeconds")) return "frameSeconds: missing";
  if (!r.Float(root["frameSeconds"], "frameSeconds", out.frameSeconds)) return r.error;
  // Tested after narrowing to float: 1e-60 passes Float but becomes 0.0f, which would be a frame
  // without length.
  if (!(out.frameSeconds > 0.0f && out.frameSeconds <= 1.0f)) {
    return "frameSeconds: expected a number above 0, at most 1";
  }
  // firstFrame 1 with lastFrame 0 is a recording without frames and passes, as 0 + 1 is not below
  // 1. The sum avoids firstFrame - 1, which would wrap for 0; a lastFrame of the largest uint64_t
  // wraps to 0 here and is refused.
  if (out.firstFrame < 1 || out.lastFrame + 1 < out.firstFrame) {
    return "lastFrame: expected firstFrame - 1 or more, with firstFrame 1 or more";
  }

  if (const auto saves = root.find("saves"); saves != root.end()) {
    if (!saves->is_object()) return "saves: expected an object";
    for (auto it = saves->begin(); it != saves->end(); ++it) {
      // These keys become file names in RestoreSaves, so one bad path refuses the whole replay.
      if (!SafeRelativePath(it.key())) return "saves: \"" + it.key() + "\" is not a save path";
      if (!it->is_string()) return "saves." + it.key() + ": expected a text";
      out.saves[it.key()] = it->get<std::string>();
    }
  }

  // The pointer refers into `root`, which outlives its uses below. A missing list is an error; an
  // empty one is fine.
  const auto listOf = [&](const char* key) -> const Json* {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
      r.Fail(key, "expected a list");
      return nullptr;
    }
    return &*it;
  };
  const Json* screens = listOf("screens");
  const Json* input = listOf("input");
  const Json* checks = listOf("checks");
  if (!screens || !input || !checks) return r.error;
  // Each list has its own ascending order, so `floor` starts again at 0 for each of the three.
  uint64_t floor = 0;
  for (size_t i = 0; i < screens->size(); ++i) {
    const Json& s = (*screens)[i];
    const std::string field = "screens[" + std::to_string(i) + "]";
    engine::RecordedScreen screen;
    if (!s.is_array() || s.size() != 3) return field + ": expected [frame, width, height]";
    if (!r.Whole(s[0], field + "[0]", screen.frame) ||
        !r.Int(s[1], field + "[1]", 1, 16384, screen.width) ||
        !r.Int(s[2], field + "[2]", 1, 16384, screen.height)) {
      return r.error;
    }
    if (screen.frame < floor) return field + ": frames must not decrease";
    floor = screen.frame;
    out.input.screens.push_back(screen);
  }
  floor = 0;
  out.input.events.reserve(input->size());
  for (size_t i = 0; i < input->size(); ++i) {
    engine::RecordedEvent event;
    if (!ReadEvent(r, (*input)[i], "input[" + std::to_string(i) + "]", floor, event)) {
      return r.error;
    }
    floor = event.frame;
    out.input.events.push_back(event);
  }
  floor = 0;
  for (size_t i = 0; i < checks->size(); ++i) {
    const Json& c = (*checks)[i];
    const std::string field = "checks[" + std::to_string(i) + "]";
    ReplayCheck check;
    if (!c.is_array() || c.size() != 2 || !c[1].is_string()) {
      return field + ": expected [frame, digest]";
    }
    if (!r.Whole(c[0], field + "[0]", check.frame)) return r.error;
    const std::optional<uint64_t> digest = FromHex(c[1].get<std::string>());
    if (!digest) return field + "[1]: expected 16 hex digits";
    if (check.frame < floor) return field + ": frames must not decrease";
    floor = check.frame;
    check.digest = *digest;
    out.checks.push_back(check);
  }
  replay = std::move(out);
  return {};
}

// A folder that cannot be opened, such as one not yet created, gives an empty map and not an
// error.
std::map<std::string, std::string> SnapshotSaves(const std::string& folder) {
  std::map<std::string, std::string> saves;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec), end;
  if (ec) return saves;
  size_t total = 0;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    const std::string name = it->path().filename().string();
    if (it->is_directory(ec)) {
      // Only a Replays folder directly below `folder` is skipped, since the whole relative path is
      // compared; one deeper down is walked like any other.
      if (relative == "Replays" || name.starts_with('.')) it.disable_recursion_pending();
      continue;
    }
    // Set-aside files (.bad, .bad1, ...) and interrupted writes' temporaries are not saves.
    if (!it->is_regular_file(ec) || name.starts_with('.') ||
        name.find(".bad") != std::string::npos || name.find(".tmp") != std::string::npos ||
        !SafeRelativePath(relative)) {
      continue;
    }
    const uintmax_t size = it->file_size(ec);
    // A file over a limit is left out and the walk goes on, so a later, smaller one can still fit.
    // With 4000 KiB taken, a file of 200 KiB would make 4200, above 4096, and is skipped; one of
    // 50 KiB makes 4050 and is kept.
    if (ec || size > kMaxSaveFile || total + size > kMaxSaves) continue;
    if (std::optional<std::string> bytes = engine::Storage::ReadAllText(it->path().string())) {
      total += bytes->size();
      saves[relative] = std::move(*bytes);
    }
  }
  return saves;
}

// Stops at the first failure, and files written before it stay. Files in `folder` that the
// recording does not name are left alone.
bool RestoreSaves(const std::map<std::string, std::string>& saves, const std::string& folder) {
  for (const auto& [path, bytes] : saves) {
    // Checked again because the map need not come from ParseReplay.
    if (!SafeRelativePath(path)) return false;
    const std::string file = engine::Storage::PathJoin(folder, path);
    const std::string parent = fs::path(file).parent_path().string();
    // The parent comes first, as a save such as "a/b" needs its folder before it can be written.
    if (!engine::Storage::CreateDirectory(parent) || !engine::Storage::WriteAllText(file, bytes)) {
      return false;
    }
  }
  return true;
}

}  // namespace app

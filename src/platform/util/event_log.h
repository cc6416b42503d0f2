#pragma once
// A machine-readable record of what happened in a run, one JSON object per line:
//   {"t":12.34,"type":"damage","victim":"Wolf","amount":25}
// `t` is game time in seconds. Tests and tools compare these logs, so two runs with the same
// seed and inputs write the same lines.
//
// Off by default and free when off: game code guards every write so that the fields are not
// even built,
//   if (auto& log = world.Get<EventLog>(); log.On()) log.Write("damage", {{"victim", name}});

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/world.h"

namespace engine {

class EventLog : public WorldSystem {
 public:
  using Fields = nlohmann::ordered_json;

  explicit EventLog(World& world) : world_(world) {}
  ~EventLog() override { Close(); }

  // Starts writing to `path` (replacing it); false when it cannot be created.
  bool Open(const std::string& path);
  // Flushes and stops writing; false when any write or the flush failed (a full disk, a
  // closed pipe). The C library also flushes an open log at exit().
  bool Close();
  bool On() const { return file_ != nullptr; }
  // Whether a write has failed since Open. Lines are buffered, so a failure may show only
  // some lines after the one that caused it, and at the latest in Close.
  bool Failed() const { return failed_; }
  // The system's reason for the first failure ("No space left on device"), empty before one.
  const std::string& FailureReason() const { return reason_; }

  // The current world's log when one exists and is on, else null: the guard for game code
  // that has no world at hand.
  static EventLog* OpenInCurrentWorld();

  // One line with the current game time, `type` and the members of `fields` (an object) in
  // their order. Does nothing when off.
  void Write(std::string_view type, const Fields& fields = Fields::object());
  void Flush();

 private:
  void NoteFailure();

  World& world_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::string reason_;
};

}  // namespace engine

/*
 * Appends events as JSON lines to a stdio stream, where a null file_ means the log is off. Failed
 * writes, flushes and closes go through NoteFailure, which keeps the first reason until the next
 * Open.
 */
#include "platform/util/event_log.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

EventLog* EventLog::OpenInCurrentWorld() {
  if (!World::HasCurrent()) return nullptr;
  EventLog* log = World::Current().Find<EventLog>();
  return log && log->On() ? log : nullptr;
}

bool EventLog::Open(const std::string& path) {
  Close();
  failed_ = false;
  reason_.clear();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

bool EventLog::Close() {
  if (!file_) return !failed_;
  if (std::fclose(file_) != 0) NoteFailure();
  file_ = nullptr;
  return !failed_;
}

void EventLog::NoteFailure() {
  if (failed_) return;
  failed_ = true;
  reason_ = errno != 0 ? std::strerror(errno) : "write failed";
}

void EventLog::Write(std::string_view type, const Fields& fields) {
  if (!file_) return;
  Fields line = Fields::object();
  // Tenths of milliseconds: enough to order events, and free of the float noise that summed
  // frame times carry (250 frames of 0.02 s read 5, not 5.000000074505806).
  line["t"] = std::round(world_.Time().Now() * 1e4) / 1e4;
  line["type"] = type;
  if (fields.is_object()) {
    // A field named "t" or "type" replaces the value set above but keeps its place in the line.
    for (const auto& [key, value] : fields.items()) line[key] = value;
  }
  // Invalid UTF-8 in a text is written as the replacement character; the default handler would
  // throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Cleared so that NoteFailure does not report an error left by an earlier call.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fputc('\n', file_) == EOF) {
    NoteFailure();
  }
}

void EventLog::Flush() {
  if (!file_) return;
  errno = 0;
  if (std::fflush(file_) != 0) NoteFailure();
}

}  // namespace engine

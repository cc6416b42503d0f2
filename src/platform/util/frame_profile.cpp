/*
 * Sums milliseconds per part into current_ and writes each line late: EndWorldFrame marks the
 * frame pending, and the next StartFrame or Close writes it. Time added in between still reaches
 * the line.
 */
#include "platform/util/frame_profile.h"

namespace engine {

// The names are indexed by Part, so both lists must keep the same order.
const char* FrameProfile::Name(Part part) {
  static const char* const kNames[kParts] = {"physics",   "navigation", "behaviours", "scheduler",
                                             "animation", "render",     "other"};
  return part < kParts ? kNames[part] : "";
}

double FrameProfile::Frame::Total() const {
  double sum = 0.0;
  for (double x : ms) sum += x;
  return sum;
}

bool FrameProfile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void FrameProfile::Close() {
  if (!file_) return;
  // Must come before fclose, since WriteLine needs the open file.
  WriteLine();
  std::fclose(file_);
  file_ = nullptr;
}

void FrameProfile::StartFrame(uint64_t frame) {
  WriteLine();
  current_ = Frame{};
  current_.frame = frame;
}

void FrameProfile::EndWorldFrame(double time, double worldMs) {
  current_.time = time;
  double parts = 0.0;
  for (int p = 0; p < kParts; ++p) parts += current_.ms[p];
  // With 5.0 ms in total and 3.0 in parts, other gains 2.0; if the parts exceed the total, nothing
  // is subtracted.
  if (worldMs > parts) current_.ms[kOther] += worldMs - parts;
  pending_ = true;
}

void FrameProfile::WriteLine() {
  if (!pending_ || !file_) return;
  pending_ = false;
  std::fprintf(file_, "{\"frame\":%llu,\"t\":%.2f", static_cast<unsigned long long>(current_.frame),
               current_.time);
  for (int p = 0; p < kParts; ++p) {
    std::fprintf(file_, ",\"%s\":%.4f", Name(static_cast<Part>(p)), current_.ms[p]);
  }
  std::fprintf(file_, ",\"total\":%.4f}\n", current_.Total());
}

}  // namespace engine

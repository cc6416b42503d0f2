/*
 * Turns the fields of one JSON record into typed values, or throws a DataError that names the file
 * and the field. A plain read first calls Has, which finds the key and notes it as seen, then
 * fetches the value through Field and checks it before writing the output. CheckAllRead compares
 * the record with the seen keys, so it belongs after the last read. Node references take a second
 * path: their look-ups are queued in the resolver list and run later against the root of the built
 * tree.
 */
#include "platform/data/field_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace engine {

namespace {

// Integers may be written as 3 or 3.0; anything with a fraction is not an integer.
bool AsInteger(const nlohmann::json& v, int64_t& out) {
  // Tested before the signed case because is_number_integer is also true for unsigned values, and
  // one above the int64_t maximum would turn negative there.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<int64_t>();
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The limit lies just below 2^53, under which a double holds whole numbers exactly. So 3.0
    // gives 3, while 3.5, 1e16 and infinity are refused.
    if (std::floor(d) != d || std::abs(d) > 9.0e15) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

// A number that is finite as a float (1e39 would become infinity).
bool AsFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

template <int N>
bool AsVector(const nlohmann::json& v, glm::vec<N, float>& out) {
  if (!v.is_array() || v.size() != N) return false;
  // Filled aside so that a bad element leaves `out` untouched; the glm::vec4 read relies on this
  // when it tries four numbers and then three.
  glm::vec<N, float> read;
  for (int i = 0; i < N; ++i) {
    if (!AsFloat(v[i], read[i])) return false;
  }
  out = read;
  return true;
}

std::string Indexed(std::string_view name, size_t index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

}  // namespace

FieldReader::FieldReader(const Json& record, std::string file, std::string path,
                         std::vector<Resolver>* resolvers)
    : record_(record), file_(std::move(file)), path_(std::move(path)), resolvers_(resolvers) {}

bool FieldReader::Has(std::string_view name) const {
  if (!record_.is_object()) return false;
  const auto it = record_.find(name);
  if (it == record_.end()) return false;
  // Keys are remembered by address, not by text, so the record must stay alive and unchanged while
  // this reader is in use. The search before push_back keeps a key from being listed twice when a
  // read calls Has again.
  const std::string* key = &it.key();
  if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) seen_.push_back(key);
  return true;
}

// Stops at the first unseen key in the record's own order. A record that is not an object has no
// named fields and passes.
void FieldReader::CheckAllRead() const {
  if (!record_.is_object()) return;
  for (auto it = record_.begin(); it != record_.end(); ++it) {
    if (it.key() == "type") continue;
    if (std::find(seen_.begin(), seen_.end(), &it.key()) == seen_.end()) {
      Fail(it.key(), "unknown field (this component has no field of that name)");
    }
  }
}

void FieldReader::AfterBuild(Resolver check) const {
  // Without a resolver list the check is dropped silently, whereas ReadRef and ReadRefs fail in
  // that case.
  if (resolvers_) resolvers_->push_back(std::move(check));
}

const FieldReader::Json& FieldReader::Field(std::string_view name) const {
  // Call only after Has returned true for the same name: the result of find is dereferenced
  // without a test for the end.
  return *record_.find(name);
}

// Joins the component's path and the field with a dot: path "children[0]" and field "size" give
// "children[0].size". An empty field leaves the path alone, and an empty path adds no dot.
void FieldReader::Fail(std::string_view field, const std::string& problem) const {
  std::string where = path_;
  if (!field.empty()) {
    if (!where.empty()) where += '.';
    where += field;
  }
  throw DataError(file_, where, problem);
}

void FieldReader::Read(std::string_view name, bool& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_boolean()) Fail(name, "expected true or false");
  out = v.get<bool>();
}

void FieldReader::Read(std::string_view name, int& out) const {
  if (!Has(name)) return;
  int64_t i = 0;
  // The range is tested on the 64-bit value before narrowing, so 2147483648 fails instead of
  // wrapping to a negative int.
  if (!AsInteger(Field(name), i) || i < std::numeric_limits<int>::min() ||
      i > std::numeric_limits<int>::max()) {
    Fail(name, "expected an integer");
  }
  out = static_cast<int>(i);
}

void FieldReader::Read(std::string_view name, uint32_t& out) const {
  if (!Has(name)) return;
  int64_t i = 0;
  if (!AsInteger(Field(name), i) || i < 0 || i > std::numeric_limits<uint32_t>::max()) {
    Fail(name, "expected a non-negative integer");
  }
  out = static_cast<uint32_t>(i);
}

void FieldReader::Read(std::string_view name, float& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  // Split in two for the message: a text is "expected a number", while 1e39 is a number but fails
  // as not finite within float range.
  if (!v.is_number()) Fail(name, "expected a number");
  if (!AsFloat(v, out)) Fail(name, "expected a finite number");
}

void FieldReader::Read(std::string_view name, int& out, int lo, int hi) const {
  // Works on a copy so that `out` changes only after the range test. When the field is absent the
  // current value stays, even if it lies outside lo..hi.
  int value = out;
  Read(name, value);
  if (Has(name) && (value < lo || value > hi)) {
    Fail(name, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  out = value;
}

void FieldReader::Read(std::string_view name, float& out, float lo, float hi) const {
  float value = out;
  Read(name, value);
  if (Has(name) && !(value >= lo && value <= hi)) {
    std::ostringstream range;
    range << "expected a number from " << lo << " to " << hi;
    Fail(name, range.str());
  }
  out = value;
}

void FieldReader::Read(std::string_view name, std::string& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_string()) Fail(name, "expected a text");
  out = v.get<std::string>();
}

void FieldReader::Read(std::string_view name, glm::vec2& out) const {
  if (Has(name) && !AsVector<2>(Field(name), out)) Fail(name, "expected 2 numbers");
}

void FieldReader::Read(std::string_view name, glm::vec3& out) const {
  if (Has(name) && !AsVector<3>(Field(name), out)) Fail(name, "expected 3 numbers");
}

void FieldReader::Read(std::string_view name, glm::vec4& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  glm::vec3 rgb;
  // A failed try for four numbers has not touched `out`, so three can be tried next. With three,
  // alpha becomes 1: [1, 0, 0] gives (1, 0, 0, 1).
  if (AsVector<4>(v, out)) return;
  if (!AsVector<3>(v, rgb)) Fail(name, "expected 3 or 4 numbers");
  out = glm::vec4(rgb, 1.0f);
}

void FieldReader::Read(std::string_view name, std::vector<std::string>& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_array()) Fail(name, "expected a list of texts");
  // Collected aside, so a bad element leaves the caller's list as it was; a good list replaces the
  // old contents rather than adding to them.
  std::vector<std::string> read;
  read.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(Indexed(name, i), "expected a text");
    read.push_back(v[i].get<std::string>());
  }
  out = std::move(read);
}

void FieldReader::Read(std::string_view name, std::vector<float>& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_array()) Fail(name, "expected a list of numbers");
  std::vector<float> read;
  read.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    float f = 0.0f;
    if (!AsFloat(v[i], f)) Fail(Indexed(name, i), "expected a finite number");
    read.push_back(f);
  }
  out = std::move(read);
}

void FieldReader::Read(std::string_view name, std::vector<int>& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_array()) Fail(name, "expected a list of integers");
  std::vector<int> read;
  read.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    int64_t n = 0;
    if (!AsInteger(v[i], n) || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max()) {
      Fail(Indexed(name, i), "expected an integer");
    }
    read.push_back(static_cast<int>(n));
  }
  out = std::move(read);
}

void FieldReader::ReadChoice(std::string_view name, const std::vector<std::string_view>& choices,
                             int& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // The position in `choices` is the result: with choices "a", "b", "c" the text "b" gives 1.
    // The match is exact, including case, and the order of the list must therefore agree with the
    // numbers the caller expects.
    for (size_t i = 0; i < choices.size(); ++i) {
      if (choices[i] == text) {
        out = static_cast<int>(i);
        return;
      }
    }
  }
  // Reached for an unmatched text and for a value that is no text, so both failures list the
  // allowed choices.
  std::string list;
  for (std::string_view c : choices) {
    if (!list.empty()) list += ", ";
    list += c;
  }
  Fail(name, "expected one of " + list);
}

void FieldReader::ReadRef(std::string_view name, ObjectHandle& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_string()) Fail(name, "expected a node path");
  if (!resolvers_) Fail(name, "node references are only read inside a template or scene");
  std::string field = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  resolvers_->push_back(
      [&out, path = v.get<std::string>(), file = file_, field = std::move(field)](Transform& root) {
        Transform* node = path.empty() ? &root : root.Find(path);
        if (!node) throw DataError(file, field, "no node \"" + path + "\" in this tree");
        out = node->Object().Handle().Own();
      });
}

void FieldReader::ReadRefs(std::string_view name, std::vector<ObjectHandle>& out) const {
  if (!Has(name)) return;
  const Json& v = Field(name);
  if (!v.is_array()) Fail(name, "expected a list of node paths");
  if (!resolvers_) Fail(name, "node references are only read inside a template or scene");
  // Every element is checked before `out` is resized or a look-up is queued, so a bad list leaves
  // both untouched.
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(Indexed(name, i), "expected a node path");
  }
  // Given its full size now because each look-up later writes its own out[i]; changing the list's
  // size before they run would break those writes.
  out.assign(v.size(), ObjectHandle());
  const std::string base = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
  for (size_t i = 0; i < v.size(); ++i) {
    resolvers_->push_back([&out, i, path = v[i].get<std::string>(), file = file_,
                           field = Indexed(base, i)](Transform& root) {
      Transform* node = path.empty() ? &root : root.Find(path);
      if (!node) throw DataError(file, field, "no node \"" + path + "\" in this tree");
      out[i] = node->Object().Handle().Own();
    });
  }
}

const FieldReader::Json* FieldReader::Sub(std::string_view name) const {
  if (!Has(name)) return nullptr;
  const Json& v = Field(name);
  // Only the outer shape is checked; the pointer leads into the record itself, and unknown fields
  // inside it are not noticed by CheckAllRead.
  if (!v.is_object() && !v.is_array()) Fail(name, "expected a record or a list");
  return &v;
}

}  // namespace engine

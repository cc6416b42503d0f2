/*
 * Turns the JSON of a scene's navigation section into a NavMeshSource and checks it on the way.
 * ParseNavMeshSource walks the section and hands its members to a Reader, which throws a DataError
 * at the first problem, so the caller gets either a complete source or an exception. The field
 * path grows with the nesting, as in navigation.obstacles[0].points[3], so the error names the
 * spot. No mesh is built here.
 */
#include "platform/nav/nav_mesh_source.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "platform/data/data_error.h"
#include "platform/nav/polygon2d.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Keeps the file name by reference, so a Reader must not outlive the string it was made from.
struct Reader {
  const std::string& file;

  // Being noreturn, a failed check ends the parse: the code after each check uses the iterator or
  // value without an else.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw DataError(file, field, problem);
  }

  // A misspelt member would be passed over and its default used.
  void OnlyMembers(const Json& record, std::initializer_list<std::string_view> known,
                   const std::string& field) const {
    // The record must already be known to be an object, since items() on an array would yield its
    // indices as keys.
    for (const auto& [key, value] : record.items()) {
      bool listed = false;
      for (const std::string_view k : known) listed = listed || k == key;
      if (!listed) Fail(field + "." + key, "unknown field");
    }
  }

  float Number(const Json& value, const std::string& field) const {
    if (!value.is_number()) Fail(field, "expected a number");
    // Checked as a double: 1e39 has no float.
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
      Fail(field, "expected a finite number");
    }
    return static_cast<float>(d);
  }

  float Positive(const Json& record, const char* name, float fallback,
                 const std::string& field) const {
    auto it = record.find(name);
    // Only a missing member takes the fallback; an explicit null is found here and fails in
    // Number.
    if (it == record.end()) return fallback;
    const float f = Number(*it, field + "." + name);
    // Tested after the narrowing to float, so a tiny value such as 1e-50, which becomes 0, is
    // refused too.
    if (f <= 0.0f) Fail(field + "." + name, "must be above 0");
    return f;
  }

  std::vector<glm::vec2> Points(const Json& record, const std::string& field) const {
    const std::string name = field + ".points";
    auto it = record.find("points");
    if (it == record.end()) Fail(name, "is required");
    if (!it->is_array() || it->size() < 3) Fail(name, "expected an array of at least 3 points");
    std::vector<glm::vec2> points;
    points.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& p = (*it)[i];
      const std::string at = name + "[" + std::to_string(i) + "]";
      if (!p.is_array() || p.size() != 2) Fail(at, "expected [x, z]");
      points.emplace_back(Number(p[0], at), Number(p[1], at));
    }
    // The sign of the area depends on the winding, and either winding is accepted.
    if (std::abs(SignedArea(points)) < 1e-6f) Fail(name, "the polygon has no area");
    if (!IsSimple(points)) Fail(name, "the polygon crosses itself or repeats a point");
    return points;
  }
};

}  // namespace

NavMeshSource ParseNavMeshSource(const Json& section, const std::string& file) {
  const Reader r{file};
  const std::string root = "navigation";
  if (!section.is_object()) r.Fail(root, "expected an object");
  r.OnlyMembers(section,
                {"cellSize", "agentRadius", "agentHeight", "agentClimb", "polygons", "obstacles"},
                root);
  NavMeshSource source;
  // The defaults come from the initializers in NavMeshSource: each field is passed as its own
  // fallback.
  source.cellSize = r.Positive(section, "cellSize", source.cellSize, root);
  source.agentRadius = r.Positive(section, "agentRadius", source.agentRadius, root);
  source.agentHeight = r.Positive(section, "agentHeight", source.agentHeight, root);
  source.agentClimb = r.Positive(section, "agentClimb", source.agentClimb, root);

  auto polygons = section.find("polygons");
  if (polygons == section.end()) r.Fail(root + ".polygons", "is required");
  if (!polygons->is_array() || polygons->empty()) {
    r.Fail(root + ".polygons", "expected a non-empty array");
  }
  for (size_t i = 0; i < polygons->size(); ++i) {
    const Json& p = (*polygons)[i];
    const std::string at = root + ".polygons[" + std::to_string(i) + "]";
    if (!p.is_object()) r.Fail(at, "expected an object");
    r.OnlyMembers(p, {"area", "y", "points"}, at);
    NavFloorPolygon polygon;
    auto area = p.find("area");
    if (area == p.end()) r.Fail(at + ".area", "is required");
    // Anything but a number becomes -1, so the range check below refuses it with the same message.
    const double number = area->is_number() ? area->get<double>() : -1.0;
    // The range is settled before the cast to int. 3.0 passes as 3, while 31.5 is in range but
    // differs from its floor, 31, and fails. The negated form also refuses NaN.
    if (!(number >= 0 && number < kNavAreaCount) || number != std::floor(number)) {
      r.Fail(at + ".area", "expected an integer from 0 to 31");
    }
    polygon.area = static_cast<int>(number);
    // Height is optional and may be negative; without it the floor lies at 0.
    if (auto y = p.find("y"); y != p.end()) polygon.y = r.Number(*y, at + ".y");
    polygon.points = r.Points(p, at);
    source.polygons.push_back(std::move(polygon));
  }

  // Unlike polygons, obstacles may be left out or be an empty array.
  if (auto obstacles = section.find("obstacles"); obstacles != section.end()) {
    if (!obstacles->is_array()) r.Fail(root + ".obstacles", "expected an array");
    for (size_t i = 0; i < obstacles->size(); ++i) {
      const Json& o = (*obstacles)[i];
      const std::string at = root + ".obstacles[" + std::to_string(i) + "]";
      if (!o.is_object()) r.Fail(at, "expected an object");
      r.OnlyMembers(o, {"points"}, at);
      source.obstacles.push_back({r.Points(o, at)});
    }
  }
  return source;
}

}  // namespace engine

/*
 * Parses model records into immutable part trees and keeps them by name. Parse goes through the
 * parts once, in file order, resolving each parent among the parts already stored and composing
 * its rest placement from the parent's. The same pass collects a sphere for each part, from which
 * the model's culling bounds are computed at the end.
 */
#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/data/field_reader.h"
#include "platform/data/json_file.h"
#include "platform/gfx/model.h"
#include "platform/scene/transform.h"

namespace engine {

namespace {

// The distance from a primitive's centre to its farthest point, at unit scale of `desc`.
float MeshExtent(const MeshDesc& desc) {
  switch (desc.shape) {
    case MeshShape::kBox:
      return 0.5f * glm::length(desc.size);
    case MeshShape::kSphere:
      return desc.radius;
    case MeshShape::kCapsule:
      // `height` is the full height with the caps included, so the farthest point is a cap's tip
      // or the side: radius 0.5 and height 2 give 1.
      return std::max(desc.radius, desc.height * 0.5f);
    case MeshShape::kCylinder:
    case MeshShape::kCone:
      // The farthest point lies on the rim of an end disc: radius 0.5 and height 2 give the square
      // root of 1.25, about 1.118.
      return glm::length(glm::vec2(desc.radius, desc.height * 0.5f));
    case MeshShape::kPlane:
      return 0.5f * glm::length(glm::vec2(desc.size.x, desc.size.z));
    case MeshShape::kQuad:
      return 0.5f * glm::length(glm::vec2(desc.size.x, desc.size.y));
  }
  return 1.0f;
}

}  // namespace

int Model::FindPart(std::string_view name) const {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

ModelLibrary& ModelLibrary::Instance() {
  static ModelLibrary library;
  return library;
}

void ModelLibrary::Add(ModelPtr model) {
  if (!model) return;
  std::string name = model->name;
  models_[std::move(name)] = std::move(model);
}

ModelPtr ModelLibrary::Find(std::string_view name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : it->second;
}

ModelPtr ModelLibrary::Parse(const nlohmann::json& record, std::string name,
                             const std::string& file) {
  if (!record.is_object()) throw DataError(file, "", "expected a model record");
  auto model = std::make_shared<Model>();
  model->name = std::move(name);
  FieldReader top(record, file, "", nullptr);
  top.Read("shadowRadius", model->shadowRadius);
  if (model->shadowRadius < 0.0f) top.Fail("shadowRadius", "must not be negative");
  const auto parts = record.find("parts");
  // The order of the tests matters: `parts` is the end iterator when the field is absent, so Has
  // must come before it is dereferenced.
  if (!top.Has("parts") || !parts->is_array() || parts->empty()) {
    top.Fail("parts", "expected a list of one part or more");
  }
  if (parts->size() > Model::kMaxParts) {
    top.Fail("parts", "more than " + std::to_string(Model::kMaxParts) + " parts");
  }
  // Rest placement of every pivot, for the bounds.
  std::vector<glm::mat4> pivots;
  // The box starts inside out, so the first part sets both corners.
  glm::vec3 lo(1e9f), hi(-1e9f);
  std::vector<std::pair<glm::vec3, float>> spheres;
  for (size_t i = 0; i < parts->size(); ++i) {
    const std::string path = "parts[" + std::to_string(i) + "]";
    const nlohmann::json& entry = (*parts)[i];
    if (!entry.is_object()) throw DataError(file, path, "expected a part record");
    FieldReader fields(entry, file, path, nullptr);
    ModelPart part;
    fields.Require("name", part.name);
    // The current part is not stored yet, so this search sees earlier parts only. The same holds
    // for the parent lookup below, which rules out cycles and keeps parents before their children.
    if (model->FindPart(part.name) >= 0) fields.Fail("name", "another part has this name");
    std::string parent;
    fields.Read("parent", parent);
    if (!parent.empty()) {
      part.parent = model->FindPart(parent);
      if (part.parent < 0) fields.Fail("parent", "no earlier part named \"" + parent + "\"");
    }
    fields.Read("position", part.position);
    fields.Read("rotation", part.rotation);
    part.hasMesh = fields.Has("mesh");
    // Read for a pure pivot too: its offset still moves the point it adds to the bounds, with
    // extent 0.
    ReadMeshDesc(fields, part.mesh);
    fields.Read("meshRotation", part.meshRotation);
    fields.Read("color", part.color);
    fields.Read("detail", part.detail);
    if (part.detail < 1 || part.detail > 5) fields.Fail("detail", "must be 1 to 5");
    fields.Read("lower", part.lower);
    fields.CheckAllRead();

    glm::mat4 pivot = glm::translate(glm::mat4(1.0f), part.position) *
                      glm::mat4_cast(Transform::FromEuler(part.rotation));
    // Parents come first, so the parent's matrix is already in the object's space. `pivots` must
    // stay index for index with `model->parts`. An unturned parent at y 1 with a child at y 0.5
    // puts the child at 1.5.
    if (part.parent >= 0) pivot = pivots[static_cast<size_t>(part.parent)] * pivot;
    pivots.push_back(pivot);
    const glm::vec3 centre(pivot * glm::vec4(part.mesh.offset, 1.0f));
    // The extent is a radius around the mesh centre, so meshRotation cannot change it and is left
    // out.
    const float extent = part.hasMesh ? MeshExtent(part.mesh) : 0.0f;
    spheres.emplace_back(centre, extent);
    lo = glm::min(lo, centre - glm::vec3(extent));
    hi = glm::max(hi, centre + glm::vec3(extent));
    model->parts.push_back(std::move(part));
  }
  top.CheckAllRead();
  // The box gives the centre, the spheres the radius. Two unit boxes at y 0 and y 2 have extent
  // 0.866, so y runs from -0.866 to 2.866, the centre is at 1 and the radius is 1.866.
  model->boundsCentre = 0.5f * (lo + hi);
  float radius = 0.0f;
  for (const auto& [centre, extent] : spheres) {
    radius = std::max(radius, glm::length(centre - model->boundsCentre) + extent);
  }
  // A model made of a single pivot would otherwise have a radius of 0.
  model->boundsRadius = std::max(radius, 0.01f);
  return model;
}

void ModelLibrary::LoadFolder(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  for (const auto& path : JsonFile::ListFolder(folder)) {
    Add(Parse(JsonFile::Read(path), path.stem().string(), JsonFile::Shown(path)));
  }
}

}  // namespace engine

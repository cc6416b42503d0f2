#pragma once
// A model: a small tree of primitive parts drawn together for one object, each with its own
// colour, posed by the pose tracks of the clips its object's animator plays. Models are
// immutable library data (data/models/<Name>.json, one a file, named by the file's stem),
// shared by every renderer that names them.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/mesh_renderer.h"

namespace engine {

struct ModelPart {
  std::string name;
  int parent = -1;  // index of an earlier part; -1 hangs the part on the object itself
  // The part's pivot in its parent's pivot space (the object's for a root part), model units,
  // and its rest turn (Euler degrees, as Transform::FromEuler). Pose tracks animate the pivot.
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  // The primitive in the pivot's space: its shape and sizes, centre (`mesh.offset`) and turn.
  // A part without one ("mesh" absent in the data) is a pivot only: it moves its children.
  bool hasMesh = true;
  MeshDesc mesh;
  glm::vec3 meshRotation{0.0f};
  // Base colour; alpha below 1 draws the part blended. Values above 1 are over-bright (glow).
  glm::vec4 color{1.0f};
  // The lowest graphics quality level that draws the part (1 draws it always; details are 3
  // to 5). A part left out leaves out its children too.
  int detail = 1;
  // Legs and other lower parts: while the running layer plays over a cast they take its pose.
  bool lower = false;
};

struct Model {
  static constexpr size_t kMaxParts = 64;
  std::string name;
  std::vector<ModelPart> parts;  // parents before their children; at most kMaxParts
  // Radius of the blob shadow under the object (0: none).
  float shadowRadius = 0.0f;
  // A sphere around every part at rest, in the object's space, for culling. Poses stay within
  // `boundsRadius` × 1.5 of the centre.
  glm::vec3 boundsCentre{0.0f};
  float boundsRadius = 1.0f;

  // -1 when the model has no part of that name.
  int FindPart(std::string_view name) const;
};

using ModelPtr = std::shared_ptr<const Model>;

class ModelLibrary {
 public:
  static ModelLibrary& Instance();

  // Reads every *.json file of `folder`; throws DataError naming the file and field on bad
  // data. A missing folder loads nothing. Models already present are replaced.
  void LoadFolder(const std::string& folder);
  void Add(ModelPtr model);
  // nullptr when no model has that name.
  ModelPtr Find(std::string_view name) const;
  void Clear() { models_.clear(); }

  // Parses one model record: {"shadowRadius": r, "parts": [{"name", "parent", "position",
  // "rotation", "mesh", "size", "radius", "height", "offset", "meshRotation", "color",
  // "detail", "lower"}, ...]}; only "name" is required. `file` names the file in messages.
  static ModelPtr Parse(const nlohmann::json& record, std::string name, const std::string& file);

 private:
  std::map<std::string, ModelPtr, std::less<>> models_;
};

}  // namespace engine

#pragma once
// Reads one component's fields from its JSON record in a template or scene file. Every read
// names the field, so a bad value fails with a DataError naming the file and the field path
// (for example "data/templates/Wolf.json: children[0].components[1](BoxCollider).size: expected
// 3 numbers").
//
// Optional reads leave `out` untouched when the field is absent; a present field of the wrong
// type always fails, and so does a number that does not fit: integers must fit their type and
// floats must be finite and within float range. Every field a component looks at (Has, Read,
// Sub, ...) counts as known; CheckAllRead then refuses the fields it never looked at, which
// catches typing mistakes such as "hpInn". References to other nodes of the same tree are paths
// relative to the tree's root ("" is the root itself) and are resolved after the whole tree is
// built.

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/scene/handle.h"

namespace engine {

class Transform;

class FieldReader {
 public:
  using Json = nlohmann::json;
  using Resolver = std::function<void(Transform& root)>;

  // `where` is the file and `path` the component's place in it, both only for messages.
  // `resolvers` collects the deferred reference look-ups of the tree being built.
  FieldReader(const Json& record, std::string file, std::string path,
              std::vector<Resolver>* resolvers);

  const Json& Record() const { return record_; }
  const std::string& File() const { return file_; }
  bool Has(std::string_view name) const;

  void Read(std::string_view name, bool& out) const;
  void Read(std::string_view name, int& out) const;
  void Read(std::string_view name, uint32_t& out) const;
  void Read(std::string_view name, float& out) const;
  void Read(std::string_view name, std::string& out) const;
  void Read(std::string_view name, glm::vec2& out) const;
  void Read(std::string_view name, glm::vec3& out) const;
  void Read(std::string_view name, glm::vec4& out) const;  // colours: 3 or 4 numbers
  void Read(std::string_view name, std::vector<std::string>& out) const;
  void Read(std::string_view name, std::vector<float>& out) const;
  void Read(std::string_view name, std::vector<int>& out) const;
  // Reads with a range: a present value outside lo..hi (inclusive) fails, naming the range.
  void Read(std::string_view name, int& out, int lo, int hi) const;
  void Read(std::string_view name, float& out, float lo, float hi) const;
  // An enumerated text: `out` becomes the index of the matching choice.
  void ReadChoice(std::string_view name, const std::vector<std::string_view>& choices,
                  int& out) const;
  // The same reads, failing when the field is absent.
  template <class T>
  void Require(std::string_view name, T& out) const {
    if (!Has(name)) Fail(name, "is required");
    Read(name, out);
  }

  // Node references by path; resolved once the tree exists, failing when the path is absent.
  // `out` is written then, so it must stay in place until the build ends (a field of the
  // component being read does). The handles are own handles: a node of the same tree holds
  // across the pool lives of the copy.
  void ReadRef(std::string_view name, ObjectHandle& out) const;
  void ReadRefs(std::string_view name, std::vector<ObjectHandle>& out) const;

  // Raw sub-record (object or array) for components with nested data; nullptr when absent.
  const Json* Sub(std::string_view name) const;

  // Registers a check to run once the whole tree is built (after node references resolve),
  // with the tree's root; it throws DataError through Fail-like messages of its own.
  void AfterBuild(Resolver check) const;

  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

  // Fails naming the first field of the record that no read looked at ("type" excepted).
  void CheckAllRead() const;

 private:
  const Json& Field(std::string_view name) const;

  const Json& record_;
  std::string file_;
  std::string path_;
  std::vector<Resolver>* resolvers_;
  // Keys of record_ that reads looked at (pointers into the record's own keys).
  mutable std::vector<const std::string*> seen_;
};

}  // namespace engine

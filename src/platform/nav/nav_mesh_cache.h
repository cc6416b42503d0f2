#pragma once
// Built navigation meshes kept in a file beside their scene file ("<scene>.json.navcache"), so a
// scene whose floor did not change loads its mesh instead of building it again (a twelve-room
// map builds in about 50 ms). The key is a hash of the scene's "navigation" section, of the
// game's area masks (they decide the polygons' flag bits) and of the builder's version; a file
// that is missing, stale or damaged is simply rebuilt.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_builder.h"

namespace engine {

uint64_t NavMeshCacheKey(const nlohmann::json& section, const std::vector<int32_t>& areaMasks = {});
std::string NavMeshCachePath(const std::string& sceneFile);
// False when the file is absent, was made for another key or does not check out.
bool LoadCachedNavMesh(const std::string& path, uint64_t key, BuiltNavMesh& out);
// Best effort: a folder that cannot be written leaves the scene uncached.
void StoreCachedNavMesh(const std::string& path, uint64_t key, const BuiltNavMesh& built);

// The mesh of a scene's "navigation" section, from the cache or built (and then cached).
BuiltNavMesh CachedOrBuiltNavMesh(const nlohmann::json& section, const std::string& sceneFile,
                                  const std::vector<int32_t>& areaMasks = {});

}  // namespace engine

#include "platform/nav/nav_mesh_cache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <array>
#include <cstring>

#include "platform/storage/storage.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'N', 'A', 'V', 'C'};
// Raise whenever the builder's settings or output change.
constexpr uint32_t kBuilderVersion = 2;
constexpr int32_t kMaxTileBytes = 1 << 28;

uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 1469598103934665603ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

struct Header {
  char magic[4];
  uint32_t version;
  uint64_t key;
  uint64_t checksum;  // of the tile data
  int32_t polygonCount;
  int32_t dataSize;
  int8_t flagOfArea[32];  // flag bit of each area number, -1 where the mesh has none
};

}  // namespace

uint64_t NavMeshCacheKey(const nlohmann::json& section, const std::vector<int32_t>& areaMasks) {
  const std::string text = section.dump();
  uint64_t hash = Fnv1a(text.data(), text.size());
  if (!areaMasks.empty()) hash = Fnv1a(areaMasks.data(), areaMasks.size() * sizeof(int32_t), hash);
  return Fnv1a(&kBuilderVersion, sizeof kBuilderVersion, hash);
}

std::string NavMeshCachePath(const std::string& sceneFile) {
  return sceneFile + ".navcache";
}

bool LoadCachedNavMesh(const std::string& path, uint64_t key, BuiltNavMesh& out) {
  // A regular file only, of at most a header and the largest tile: a FIFO or device named like
  // the cache is passed over, never waited on.
  const Storage::ReadResult read = Storage::ReadFile(path, sizeof(Header) + kMaxTileBytes);
  Header h{};
  if (read.status != Storage::ReadStatus::kOk || read.text.size() < sizeof h) return false;
  std::memcpy(&h, read.text.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, 4) != 0 || h.version != kBuilderVersion || h.key != key ||
      h.dataSize <= 0 || h.dataSize > kMaxTileBytes ||
      read.text.size() != sizeof h + static_cast<size_t>(h.dataSize)) {
    return false;
  }
  const auto* tileBytes = reinterpret_cast<const unsigned char*>(read.text.data() + sizeof h);
  const auto tileSize = static_cast<size_t>(h.dataSize);
  if (Fnv1a(tileBytes, tileSize) != h.checksum) return false;
  BuiltNavMesh built;
  std::array<int8_t, 32> slots;
  std::memcpy(slots.data(), h.flagOfArea, slots.size());
  if (!built.areas.SetSlots(slots) || built.areas.Count() == 0) return false;
  auto* data = static_cast<unsigned char*>(dtAlloc(h.dataSize, DT_ALLOC_PERM));
  if (!data) return false;
  std::memcpy(data, tileBytes, tileSize);
  built.mesh.reset(dtAllocNavMesh());
  if (!built.mesh || dtStatusFailed(built.mesh->init(data, h.dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  built.polygonCount = h.polygonCount;
  out = std::move(built);
  return true;
}

void StoreCachedNavMesh(const std::string& path, uint64_t key, const BuiltNavMesh& built) {
  const dtNavMesh& mesh = *built.mesh;
  const dtMeshTile* tile = mesh.getTile(0);
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.version = kBuilderVersion;
  h.key = key;
  h.checksum = Fnv1a(tile->data, static_cast<size_t>(tile->dataSize));
  h.polygonCount = built.polygonCount;
  h.dataSize = tile->dataSize;
  std::memcpy(h.flagOfArea, built.areas.Slots().data(), sizeof h.flagOfArea);
  // Written aside and renamed, so a reader never sees half a file; a failed write only costs
  // a rebuild next time.
  std::string bytes(sizeof h + static_cast<size_t>(tile->dataSize), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, tile->data, static_cast<size_t>(tile->dataSize));
  Storage::WriteAllText(path, bytes);
}

BuiltNavMesh CachedOrBuiltNavMesh(const nlohmann::json& section, const std::string& sceneFile,
                                  const std::vector<int32_t>& areaMasks) {
  // The section is read in full either way, so a broken one fails the same with or without a
  // cache file.
  const NavMeshSource source = ParseNavMeshSource(section, sceneFile);
  const uint64_t key = NavMeshCacheKey(section, areaMasks);
  const std::string path = NavMeshCachePath(sceneFile);
  BuiltNavMesh built;
  if (LoadCachedNavMesh(path, key, built)) return built;
  built = BuildNavMesh(source, sceneFile, areaMasks);
  StoreCachedNavMesh(path, key, built);
  return built;
}

}  // namespace engine

#pragma once
// The physics system: keeps every enabled volume in a Bullet collision world, and once per
// physics step moves bodies, follows the objects' transforms, finds the overlapping pairs and
// reports what changed to the behaviours of both objects. Also answers sphere, ray and
// closest-point queries.
//
// A step: non-kinematic bodies move (velocity, gravity, constraints); every volume takes its
// object's current placement and layer; bodies land on the ground; Bullet finds the touching
// pairs; the changes are reported, ground landings first, then pairs in the order of the two
// volumes' registration (deterministic, never by address):
//   - a pair with at least one trigger: OnTriggerEnter when it starts, OnTriggerStay on every
//     later step while it lasts, OnTriggerExit when it ends;
//   - two solid volumes where a non-kinematic body is involved: OnCollisionEnter once when the
//     contact starts (and the body is pushed out); bodies also land on the ground plane y = 0.
// Volumes of one object, or carried by one body, never pair. Behaviours receive reports while
// they are enabled and their object is active and not being destroyed.
//
// A volume that is disabled, deactivated or destroyed leaves at once, inside its OnDisable: every
// trigger pair it was in gets OnTriggerExit right then (both sides; its own object's behaviours
// only while they are still live), and reports queued for it this step are dropped. Enabled
// again, it pairs anew on the next step, so everything inside it reports OnTriggerEnter again.
// A side hears an exit only if it heard the enter (a report may be cut short by a callback).
//
// A steady step allocates nothing; switching a volume on costs one broadphase proxy.
//
// Queries see each volume as of the last step (or its registration, if later).

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

struct btBroadphasePair;

namespace engine {

class ComponentRegistry;
struct PhysicsBullet;
class Transform;

inline constexpr uint32_t kAllLayers = ~0u;

class Physics : public WorldSystem {
 public:
  // Navigation agents (which move objects) step before physics reads the transforms.
  static constexpr int kOrder = 200;

  explicit Physics(World& world);
  ~Physics() override;

  int Order() const override { return kOrder; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::kPhysics; }
  void PhysicsStep() override;

  // Layers: names from the settings record and the collision matrix.
  void LoadSettings(const std::string& path) { SetLayers().Load(path); }
  const PhysicsLayers& Layers() const { return layers_; }
  // The layer number of a name, or -1.
  int LayerByName(std::string_view name) const { return layers_.ByName(name); }
  // Changes to the matrix apply to existing pairs from the next step on.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // units/s², applied to bodies with useGravity

  // Queries. Triggers are included; `layerMask` has bit n set for layer n.
  // Fills `out` (cleared first) with the enabled volumes touching the sphere, in registration
  // order; allocates nothing once `out` has the capacity.
  void OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                     std::vector<Collider*>& out);
  bool CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask);
  // The nearest volume the ray enters within maxDistance; a ray starting inside a volume does
  // not hit that volume. `direction` need not be unit length.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               uint32_t layerMask, RaycastHit& hit);
  // The point of the volume nearest `point`, from the volume's current transform; `point`
  // itself when it is inside.
  static glm::vec3 ClosestPoint(const Collider& collider, const glm::vec3& point);

  size_t VolumeCount() const { return liveVolumes_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend struct PhysicsBullet;

  // Room in the pair lists for each slot of the volume table.
  static constexpr size_t kPairsPerVolume = 8;

  enum class Report : uint8_t { kEnter, kStay, kExit, kCollision };
  // One overlapping pair, known to the behaviours from its enter report to its exit report.
  // `a` is the volume registered first. The list is sorted by key.
  struct Pair {
    uint64_t key = 0;  // seq of a << 32 | seq of b
    int32_t a = -1, b = -1;
    uint32_t regA = 0, regB = 0;
    int32_t contact = -1;  // this step's contact of a solid pair that started, in contacts_
    bool trigger = false;
    bool ended = false;  // gone this step; its exit is being reported
    uint8_t told = 0;    // sides (1 = a, 2 = b) that got OnTriggerEnter and no exit yet
  };
  // Where two solid volumes touch, for their collision reports.
  struct Contact {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // from b toward a
    glm::vec3 relativeVelocity{0.0f};  // a's body minus b's
  };
  // This step's overlap of two volumes, before it is compared with the known pairs.
  struct Found {
    uint64_t key;
    uint32_t index;  // into current_
  };
  // A report owed this step. `index` finds the pair in pairs_ while pairs_ is as it was at
  // `version`; after a callback changed the list, the pair is looked up again by its key.
  struct Event {
    Report kind;
    uint32_t index;
    uint64_t version;
    Pair pair;
  };
  struct Landing {
    uint32_t bodySeq;
    glm::vec3 point;
    glm::vec3 velocity;
  };
  // An exit owed because a volume is leaving: `self`'s behaviours hear about `other`.
  struct Leave {
    int32_t self, other;
    uint32_t selfReg, otherReg;
  };
  struct VolumeEntry {
    Collider* collider = nullptr;
    uint32_t regId = 0;
  };

  PhysicsLayers& SetLayers();
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void AddToBullet(Collider& c);
  void RemoveFromBullet(Collider& c);
  void SetBounds(Collider& c, bool force);
  static bool Apart(const Collider& c, const glm::vec3& lo, const glm::vec3& hi);

  void Attach(Collider& c, Rigidbody* body);
  void AttachUnder(Transform& node, Rigidbody& body);
  Rigidbody* FindBody(const Collider& c) const;
  void IntegrateBodies(float dt);
  void SyncVolumes();
  void SyncVolume(Collider& c);
  void LandOnGround();
  void CollectPairs();
  bool Touching(btBroadphasePair& pair, Collider*& x, Collider*& y, glm::vec3& point,
                glm::vec3& normalFromY, float& depth);
  void ReservePairs();
  void PushOut(Collider& x, Collider& y, const glm::vec3& normalFromY, float depth);
  void DiffPairs();
  void Deliver();
  void DeliverLanding(const Landing& landing);
  void DeliverPair(Event& e);
  Pair* FindPair(const Pair& p);
  Pair* PairOf(Event& e);
  Collider* Live(int32_t slot, uint32_t regId) const;
  void SendTrigger(Report kind, Collider& self, Collider& other, Event* check, uint8_t side);
  void SendCollision(GameObject& self, const Collision& collision, Event& check);
  bool MayPair(const Collider& a, const Collider& b) const;

  World& world_;
  PhysicsLayers layers_;
  std::unique_ptr<PhysicsBullet> bullet_;
  std::vector<VolumeEntry> volumes_;  // by slot; a null collider marks a free slot
  std::vector<int32_t> freeVolumes_;
  std::vector<Rigidbody*> bodies_;  // registration order
  std::vector<Pair> pairs_;         // pairs known to the behaviours, sorted by key
  std::vector<Pair> merged_;        // the next pairs_, being merged
  std::vector<Pair> current_;       // this step's overlaps, in the broadphase's order
  std::vector<Found> found_;        // current_ sorted by key
  std::vector<Contact> contacts_;   // this step's contacts of solid pairs
  std::vector<Event> events_;       // this step's reports, in delivery order
  std::vector<Landing> landings_;   // this step's ground contacts that started
  std::vector<Leave> leaving_;      // exits of volumes leaving now (a stack for nested leaves)
  size_t liveVolumes_ = 0;
  uint64_t pairsVersion_ = 0;  // changes whenever entries of pairs_ move or go
  uint32_t nextSeq_ = 0;
  uint32_t nextRegId_ = 0;
  uint32_t nextBodySeq_ = 0;
  bool refilterAll_ = false;
};

// Registers BoxCollider, SphereCollider, CapsuleCollider and Rigidbody for data files.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once
// PoolManager: parks scene objects that come and go in play instead of destroying them, keyed by
// the name of the template each was copied from (copies carry exactly their template's name).
// One per world, created on first use, so nothing parked outlives the world it belongs to.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world.h"

namespace game {

class PoolManager : public engine::WorldSystem {
 public:
  explicit PoolManager(engine::World& world) : world_(world) {}

  // The pool of the current world.
  static PoolManager& Instance();

  const glm::vec3 defultPos{0.0f, -50.0f, 0.0f};  // parking position, below the ground

  // An active copy of the template: the oldest parked one, detached from the pool and keeping
  // its world position, or a new copy. nullptr when no template has that name. A parked copy
  // starts a new life (engine::World::Renew) before it is switched on.
  engine::Transform* GetObj(std::string_view templateName);
  // Parks the node under the group of its name, at the parking position. It is not
  // deactivated: callers deactivate first where it matters. Parking ends the object's life
  // (handles, Refs, hook subscriptions and scheduled calls taken to it read as none; own
  // references hold) and clears KeepAlive on it and everything below it.
  void PushObj(engine::Transform& node);
  // Forgets every parked object; nothing is destroyed.
  void Clear() { poolDataDic_.clear(); }

  // The root of the parked objects, or nullptr before the first park or after it was destroyed
  // with a scene.
  engine::GameObject* PoolRoot() const { return poolObj_.Get(); }
  // Parked objects under that name.
  size_t ParkedCount(std::string_view name) const;
  // Copies made of each template through the pool in this world, by template name.
  const std::map<std::string, size_t, std::less<>>& CopiesMade() const { return copiesMade_; }

 private:
  // The parked objects of one name, oldest first. A queue over one vector that closes the gap
  // at its front when that is half the vector, so parking and taking all through play
  // allocates nothing once the vector has grown.
  class Parked {
   public:
    bool empty() const { return head_ == items_.size(); }
    size_t size() const { return items_.size() - head_; }
    const engine::ObjectHandle& front() const { return items_[head_]; }
    void pop_front();
    void clear() {
      items_.clear();
      head_ = 0;
    }
    void push_back(engine::ObjectHandle handle);
    // Room for `copies` parked at once: with the gap at the front the vector holds at most
    // twice the parked objects before it closes the gap.
    void reserve(size_t copies) { items_.reserve(2 * copies); }

   private:
    std::vector<engine::ObjectHandle> items_;
    size_t head_ = 0;
  };

  void ForgetIfRootLost();
  // Sizes the queue and the group node of `name` for every copy ever made of it, so parking
  // them all allocates nothing: only a frame that makes a new copy grows the pool.
  void ReserveFor(const std::string& name);

  engine::World& world_;
  engine::ObjectHandle poolObj_;
  bool hadRoot_ = false;  // the root was made; when its handle reads none, it was lost
  std::map<std::string, Parked, std::less<>> poolDataDic_;
  // Copies made of each template through the pool; kept when the pool root is lost.
  std::map<std::string, size_t, std::less<>> copiesMade_;
};

}  // namespace game

/*
 * Keeps a tree of placement nodes and converts between local and world values. Only the local
 * position, rotation and scale are stored; world values are computed on each call by climbing the
 * parent links, so a moved parent shows at once in its descendants. World setters go the other
 * way, through the inverse of the parent's placement. SetParent changes both ends of a link
 * together, then passes the move on to the world and the owning object.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const size_t from = SiblingIndex();
  // The target is the final index, after the erase: moving a to 2 in a b c d gives b c a d.
  const size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), this);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // A node placed under itself or a descendant would form a loop, and every climb to the root
  // would then never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values depend on the old parent, so they are read before the links change.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  const bool wasActive = owner_.ActiveInHierarchy();
  const bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (wasRoot != (parent_ == nullptr)) owner_.GetWorld().RootChanged(owner_, parent_ == nullptr);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // Dividing by the size and restoring the sign keeps mirrored parents right: world 3 under
    // parent -2 gives -1.5. A zero axis counts as 1e-6, which avoids division by zero.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                  glm::sign(parentScale + glm::vec3(1e-12f));
  }
  // Comes last because the refresh reads the new parent and may run callbacks that re-parent
  // nodes.
  owner_.OnHierarchyActiveMayHaveChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name is followed without backtracking: for "a/b", a second "a" is
    // not tried when the first lacks "b".
    for (Transform* child : node->children_) {
      if (child->owner_.Name() == name) {
        next = child;
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node == this ? nullptr : node);
}

Transform* Transform::Root() {
  Transform* node = this;
  while (node->parent_) node = node->parent_;
  return node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Applied as z, then x, then y (yaw outermost), the usual order for game cameras and units.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler's yaw-pitch-roll decomposition.
  const glm::mat3 m = glm::mat3_cast(q);
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down, yaw and roll turn about the same axis, so yaw takes the whole
    // turn: pitch 90, yaw 30, roll 10 reads back as 90, 20, 0.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(pitch, yaw, roll));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

glm::vec3 Transform::LocalEulerAngles() const {
  return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = FromEuler(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
  return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
  return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEuler(degrees));
}

// Multiplies axis by axis and ignores rotation, so it is inexact under a rotated node whose parent
// is scaled unevenly.
glm::vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(const glm::vec3& worldPoint) {
  const glm::vec3 dir = worldPoint - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // A view direction along +y or -y leaves no sideways axis to derive from up, so z stands in.
  if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(f, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

}  // namespace engine

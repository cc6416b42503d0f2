/*
 * Converts points between world, viewport and screen space, builds the renderer's matrices and
 * keeps each world's list of enabled cameras. Conversions pass through camera space, where z is
 * the distance ahead, and HalfExtentAt gives the size of the view at that distance. Screen
 * conversions are viewport conversions scaled by the pixel size, and picking on the ground builds
 * on the same path. OnEnable and OnDisable maintain the CameraSet that Main and GetAllCameras
 * read.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/screen.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
constexpr float kMinDepth = 1e-6f;
}

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  CameraSet* set = World::Current().Find<CameraSet>();
  if (!set || set->cameras_.empty()) return nullptr;
  for (Camera* c : set->cameras_) {
    if (c->Object().CompareTag("MainCamera")) return c;
  }
  return set->cameras_.front();
}

void Camera::GetAllCameras(World& world, std::vector<Camera*>& out) {
  out.clear();
  if (CameraSet* set = world.Find<CameraSet>())
    out.assign(set->cameras_.begin(), set->cameras_.end());
  // Stable insertion sort: no buffer, and there are only a few cameras.
  for (size_t i = 1; i < out.size(); ++i) {
    Camera* c = out[i];
    size_t j = i;
    // The strict comparison moves just cameras of greater depth, so equal depths stay in enabling
    // order.
    for (; j > 0 && out[j - 1]->depth > c->depth; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void Camera::OnEnable() {
  Object().GetWorld().Get<CameraSet>().cameras_.push_back(this);
}

void Camera::OnDisable() {
  if (CameraSet* set = Object().GetWorld().Find<CameraSet>()) std::erase(set->cameras_, this);
}

glm::vec2 Camera::PixelSize() const {
  return Object().GetWorld().Get<Screen>().Size();
}

float Camera::Aspect() const {
  const glm::vec2 size = PixelSize();
  return size.x / size.y;
}

glm::vec3 Camera::Forward() const {
  return Trans().Forward();
}
glm::vec3 Camera::Position() const {
  return Trans().Position();
}

glm::vec3 Camera::ToCameraSpace(const glm::vec3& world) const {
  // Uses rotation and position alone, which is why the node's scale has no effect. FromCameraSpace
  // undoes exactly these two steps in reverse order.
  return glm::inverse(Trans().Rotation()) * (world - Trans().Position());
}

glm::vec3 Camera::FromCameraSpace(const glm::vec3& local) const {
  return Trans().Position() + Trans().Rotation() * local;
}

// With a 60 degree field of view, z = 10 gives a half height of 10 x tan(30°), about 5.77. A
// negative z gives negative extents in perspective; in orthographic mode z is not used.
glm::vec2 Camera::HalfExtentAt(float z) const {
  const float halfHeight = projection == Projection::kPerspective
                               ? z * std::tan(glm::radians(fieldOfView) * 0.5f)
                               : orthographicSize;
  return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = ToCameraSpace(world);
  float z = local.z;
  if (projection == Projection::kPerspective && std::abs(z) < kMinDepth) {
    // A point level with the camera would divide by zero. The tiny depth keeps its sign, so the
    // point stays on its side, and the result still reports the unchanged local.z.
    z = std::copysign(kMinDepth, z);
  }
  const glm::vec2 half = HalfExtentAt(projection == Projection::kPerspective ? z : 1.0f);
  const glm::vec2 ndc = glm::vec2(local.x, local.y) / half;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::vec2 size = PixelSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 ndc = glm::vec2(viewport.x, viewport.y) * 2.0f - 1.0f;
  const glm::vec2 half = HalfExtentAt(viewport.z);
  return FromCameraSpace({ndc.x * half.x, ndc.y * half.y, viewport.z});
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 size = PixelSize();
  return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  Ray ray;
  ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClip});
  if (projection == Projection::kPerspective) {
    // The ray starts on the near plane, so the line from the camera to that point gives its
    // direction. This needs nearClip above 0, or the two points would coincide.
    ray.direction = glm::normalize(ray.origin - Trans().Position());
  } else {
    // Orthographic rays are parallel and differ in origin alone.
    ray.direction = Forward();
  }
  return ray;
}

bool Camera::ScreenToWorldOnGround(const glm::vec2& screen, glm::vec3& out) const {
  const Ray ray = ScreenPointToRay(screen);
  if (std::abs(ray.direction.y) < 1e-6f) return false;
  // Solves origin.y + t x direction.y = 0. From height 10 with direction.y -0.5, t is 20; with
  // +0.5 it is -20, meaning the plane lies behind the start. `out` is written only on success.
  const float t = -ray.origin.y / ray.direction.y;
  if (t < 0.0f) return false;
  out = ray.GetPoint(t);
  return true;
}

glm::mat4 Camera::ViewMatrix() const {
  // Built from position and rotation without scale, to agree with ToCameraSpace. The flip is
  // applied last, so a point 5 units ahead ends at z = -5.
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), Trans().Position()) * glm::mat4_cast(Trans().Rotation());
  // Eye space looks down -z; the camera looks down its +z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (projection == Projection::kPerspective) {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
  }
  const float h = orthographicSize;
  const float w = h * Aspect();
  return glm::ortho(-w, w, -h, h, nearClip, farClip);
}

void Camera::Read(const FieldReader& fields) {
  int choice = static_cast<int>(projection);
  fields.ReadChoice("projection", {"perspective", "orthographic"}, choice);
  // The index becomes the enum value, so the names must stay in the order the enum declares them;
  // the same holds for clearMode below.
  projection = static_cast<Projection>(choice);
  fields.Read("fieldOfView", fieldOfView);
  fields.Read("orthographicSize", orthographicSize);
  fields.Read("near", nearClip);
  fields.Read("far", farClip);
  choice = static_cast<int>(clearMode);
  fields.ReadChoice("clear", {"sky", "color", "depth", "nothing"}, choice);
  clearMode = static_cast<ClearMode>(choice);
  fields.Read("clearColor", clearColor);
  fields.Read("cullingMask", cullingMask);
  std::vector<int> hidden;
  fields.Read("hiddenLayers", hidden);
  for (int layer : hidden) {
    if (layer < 0 || layer > 31) fields.Fail("hiddenLayers", "layers are 0 to 31");
    // Runs after cullingMask is read, so hidden layers are taken out of whatever mask the data
    // gave. Hiding layer 2 from a full mask leaves 0xFFFFFFFB.
    cullingMask &= ~(1u << layer);
  }
  fields.Read("depth", depth);
  if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
    fields.Fail("fieldOfView", "must lie between 0 and 180 degrees");
  }
  // Checked once both values are read, because the rule ties them together: a far of 0.2 alone
  // fails against the default near of 0.3.
  if (!(nearClip > 0.0f && farClip > nearClip)) fields.Fail("far", "needs 0 < near < far");
  if (!(orthographicSize > 0.0f)) fields.Fail("orthographicSize", "must be above 0");
}

}  // namespace engine

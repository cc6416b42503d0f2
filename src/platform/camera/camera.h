#pragma once
// A camera: projection, clearing, layer culling and the conversions between world, viewport and
// screen points. The camera looks along its node's forward axis (+z), with +y up; the node's
// scale is ignored.
//
// Coordinate spaces (see screen.h): viewport points run from (0, 0) at the bottom-left to
// (1, 1) at the top-right of the screen; screen points are pixels with the same origin. The z
// of a converted point is its distance in world units in front of the camera, along its forward
// axis (negative behind it).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace engine {

class FieldReader;

// A half-line in world space; `direction` has length 1.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class Projection { kPerspective, kOrthographic };
// What a camera does with the target before drawing: fill it with the sky, fill it with the
// clear colour, clear only depth (draw over the cameras before it), or nothing.
enum class ClearMode { kSky, kColor, kDepth, kNothing };

class Camera : public Component {
 public:
  Camera() = default;

  // The enabled camera tagged "MainCamera" (first enabled first), else the first enabled camera,
  // else nullptr. Looks in World::Current(); nullptr when no world exists.
  static Camera* Main();
  // The enabled cameras of `world` in drawing order: ascending depth, ties in enabling order.
  static void GetAllCameras(World& world, std::vector<Camera*>& out);

  Projection projection = Projection::kPerspective;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view height in world units (orthographic)
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ClearMode clearMode = ClearMode::kSky;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Bit n set = objects on layer n are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  // Cameras draw in ascending depth; a later one draws over the earlier ones.
  float depth = 0.0f;

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
  }

  // The viewport is the whole screen (Screen system of the camera's world).
  glm::vec2 PixelSize() const;
  float Aspect() const;
  glm::vec3 Forward() const;
  glm::vec3 Position() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // `viewport.z` / `screen.z` is the distance in front of the camera.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // The ray from the near plane through the screen point.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // Where that ray meets the ground plane y = 0; false when it runs parallel to it or away.
  bool ScreenToWorldOnGround(const glm::vec2& screen, glm::vec3& out) const;

  // OpenGL-style matrices for the renderer (the view looks down -z in eye space).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  // Fields: "projection" ("perspective" | "orthographic"), "fieldOfView", "orthographicSize",
  // "near", "far", "clear" ("sky" | "color" | "depth" | "nothing"), "clearColor",
  // "cullingMask" (number), "hiddenLayers" (layers removed from the mask), "depth".
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera-space point (x right, y up, z forward) to world and back.
  glm::vec3 ToCameraSpace(const glm::vec3& world) const;
  glm::vec3 FromCameraSpace(const glm::vec3& local) const;
  // Half the view extent at distance z, per axis.
  glm::vec2 HalfExtentAt(float z) const;
};

// The enabled cameras of a world, in enabling order.
class CameraSet : public WorldSystem {
 public:
  explicit CameraSet(World&) {}
  const std::vector<Camera*>& Cameras() const { return cameras_; }

 private:
  friend class Camera;
  std::vector<Camera*> cameras_;
};

}  // namespace engine

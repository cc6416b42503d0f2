/*
 * Lets data files create a Camera through the type name "Camera".
 */
#include "platform/camera/register_camera.h"

#include "platform/camera/camera.h"
#include "platform/data/component_registry.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
}

}  // namespace engine

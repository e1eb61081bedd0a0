/*
 * Adds the scene camera, the obstacle marker and the follow camera to the registry the caller
 * passes in.
 */
#include "platform/camera/Classes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraObstacle.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Registry.h"

namespace wc {

void register_camera_classes(Registry& registry) {
    registry.add<Camera>();
    registry.add<CameraObstacle>();
    registry.add<FollowCamera>();
}

}  // namespace wc

#include "platform/render/SceneGatherer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/SceneRenderer.h"

namespace wc {

namespace {

constexpr float kFieldOfView = 60;
constexpr float kNear = 0.3f, kFar = 1000;

Mat4 view_matrix(Vec3 eye, Quat rotation) {
    return glm::lookAtLH(eye, eye + rotation * kForward, rotation * kUp);
}

}  // namespace

RenderView SceneGatherer::main_view(const World& world, int width, int height) const {
    RenderView view;
    view.width = width;
    view.height = height;
    float aspect = float(width) / float(std::max(height, 1));
    view.projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), aspect, kNear, kFar);
    if (const GameObject* camera = world.find_with_tag("MainCamera")) {
        view.eye = camera->transform().position();
        view.view = view_matrix(view.eye, camera->transform().rotation());
    } else {
        // No camera in the scene: look over the origin from behind and above.
        view.eye = Vec3(0, 6, -14);
        view.view = glm::lookAtLH(view.eye, Vec3(0, 1, 0), kUp);
    }
    return view;
}

void SceneGatherer::add_ground(DrawList& list) {
    Mat4 model = glm::scale(Mat4(1), Vec3(2000, 1, 2000));
    list.add({int(Shape::Quad), 0, false, false}, model, Vec4(0.36f, 0.52f, 0.26f, 1));
}

void SceneGatherer::gather(const World& world, int width, int height, DrawList& list, std::vector<RenderView>& views,
                           SceneLighting& light) {
    list.clear();
    views.clear();
    views.push_back(main_view(world, width, height));
    add_ground(list);
    light.shadow_focus = views.front().eye;
}

}  // namespace wc

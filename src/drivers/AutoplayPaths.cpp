/*
 * Builds menu button paths and resolves absolute scene paths from the world's root objects,
 * inactive ones included.
 */
#include "drivers/AutoplayPaths.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace wc::autoplay {

std::string mission_button(int index) {
    return std::string(path(Path::MissionsPanel)) + "/Mission" + std::to_string(index + 1);
}

GameObject* find_any_at(const World& world, const std::string& path) {
    if (path.empty() || path[0] != '/') return nullptr;
    size_t slash = path.find('/', 1);
    // "/World/Player/HUD" splits into head "World" and rest "Player/HUD"; "/World" has no second
    // slash, so the root itself is returned.
    std::string head = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (GameObject* root : world.roots()) {
        if (root->name() != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->game_object();
    }
    return nullptr;
}

}  // namespace wc::autoplay

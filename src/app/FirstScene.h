#pragma once
// How both runners start a run: the mission the play scene opens is stored as the menu would
// have, and the scene --scene names is found (a build index, a scene's name, or a scene file for
// fixtures and measurements; the build's first scene when none is named), before anything is
// recorded of a run that cannot start.
#include <optional>
#include <string>

#include "launch/CommandLine.h"
#include "platform/core/Engine.h"

namespace wc {

struct FirstScene {
    std::string name;  // as --scene gave it, "0" when it gave none
    bool is_file = false;
    int index = -1;  // in the build, unless a file

    // Stores the mission and finds the scene; none, with the message, when the build has no such scene.
    static std::optional<FirstScene> prepare(Engine& engine, const Options& options, std::string& error);
    bool load(Engine& engine, std::string& error) const;
};

}  // namespace wc

#pragma once
// Runs scenario scripts against a real engine and reports failed expectations.
#include <string>
#include <vector>

#include "launch/CommandLine.h"

namespace wc {

class Engine;
class GameObject;

// An object's components and fields, as a scenario's dump prints them.
std::string describe_object(const Engine& engine, const GameObject& object);

enum ScenarioExit { kScenarioPassed = 0, kScenarioFailed = 1, kScenarioScriptError = 2 };

// Runs one file in this process; prints failures. Returns a ScenarioExit.
int run_scenario_file(const std::string& path, const Options& options);

// Runs every file in a process of its own and prints "N passed, N failed".
// Exit code: 2 if any file had a script error, else 1 if any failed, else 0.
int run_scenarios(const std::vector<std::string>& files, const Options& options);

}  // namespace wc

#pragma once
// The game id the placement-network wrappers use, from the ad controller on their object.
#include <string>

class MobileAdsController;

// The controller's test or production game id for the platform.
// On any other platform, or without a controller, `game_id` keeps its value.
void choose_placement_game_id(const MobileAdsController* controller, std::string& game_id);

#pragma once
// Every class of this folder that content may name, for the program to register at start.
namespace wc {
class Registry;
}

void register_ads_classes(wc::Registry& registry);

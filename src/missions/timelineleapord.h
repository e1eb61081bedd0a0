#pragma once
// Scene objects of the cut-scenes carry this; it has no behaviour of its own.
#include "platform/core/Registry.h"

class timelineleapord : public wc::Behaviour {
    WC_CLASS(timelineleapord)
};

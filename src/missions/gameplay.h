#pragma once
// Scene objects of the cut-scenes carry this; it has no behaviour of its own.
#include "platform/core/Registry.h"

class gameplay : public wc::Behaviour {
    WC_CLASS(gameplay)
};

#pragma once
// A control's action: asks the front end to save the replay of the play so far. The window does
// (it records every play); elsewhere the request is left unanswered.
#include "platform/core/Registry.h"

namespace wc {

class SaveReplay : public Component {
    WC_CLASS(SaveReplay)
public:
    void save();
};

}  // namespace wc

#pragma once
// The failed panel's word on the death: what took the player animal's health (the last blow its
// body took) and what would help next time.
#include "creatures/PlayerAnimal.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class FailedCause : public wc::Behaviour {
    WC_CLASS(FailedCause)
    wc::Ref<wc::Text> cause;
    wc::Ref<wc::Text> advice;

    // Runs as the panel comes up.
    void on_enable() override;

    struct Words {
        const char* cause;
        const char* advice;
    };
    static Words words_for(HurtBy by);
};

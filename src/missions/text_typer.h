#pragma once
// Types the mission hint into the objective text, one letter per frame and pause. Each letter is
// appended to whatever the text holds then, so a message written meanwhile is followed by the rest.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class text_typer : public wc::Behaviour {
    WC_CLASS(text_typer)

    float letterPause = 0.2f;
    std::string message;  // the missions put their hint here before this starts

    void on_start() override;
    wc::Sequence TypeText();

private:
    wc::Ref<wc::Text> textComp;
};

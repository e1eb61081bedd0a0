#pragma once
// Types the mission hint into the objective text, one letter per frame and pause. A message written
// into the text meanwhile ends the run, so the rest of the hint is not typed onto the new line.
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

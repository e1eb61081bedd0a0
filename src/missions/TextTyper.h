#pragma once
// The second typewriter: types textToType into the text on its object, one letter after the start
// delay and then one every typeSpeed seconds, with a letter sound whose volume varies a little.
// A new textToType while typing starts again on it alone; a new text on the line ends the typing.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class TextTyper : public wc::Behaviour {
    WC_CLASS(TextTyper)

    static wc::ClassWide<wc::Ref<TextTyper>> ins;  // the first one created
    float typeSpeed = 0;
    float startDelay = 0;
    float volumeVariation = 0;
    bool startOnAwake = false;
    int counter = 0;
    std::string textToType;
    bool typing = false;
    wc::Ref<wc::Text> textComp;
    wc::Ref<wc::AudioSource> audioComp;

    void on_awake() override;

    void StartTyping();
    void StopTyping();
    bool IsTyping() const { return typing; }  // for code; scenarios read `typing`
    void Type();
    void RandomiseVolume();

private:
    std::string typed;  // the letters of this run, and the line as they left it
    std::string shown;
    // Calls Type after the start delay and then every typeSpeed seconds until typing ends.
    wc::Sequence TypeLetters();
};

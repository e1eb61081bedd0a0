/*
 * Types a string onto the end of a text component, one letter per call of Type, paced by the
 * TypeLetters sequence. Type itself raises and drops `typing`, and the sequence runs until it
 * finds that flag down. `typed` and `shown` record what this run has added and how the line looked
 * afterwards, which is how a change made from outside is noticed.
 */
#include "missions/TextTyper.h"

wc::ClassWide<wc::Ref<TextTyper>> TextTyper::ins;

void TextTyper::on_awake() {
    // Later instances leave `ins` alone while it still refers to a live one.
    if (!*ins) ins = this;
    textComp = get_component<wc::Text>();
    audioComp = get_component<wc::AudioSource>();
    counter = 0;
    if (startOnAwake) StartTyping();
}

void TextTyper::StartTyping() {
    if (typing) {
        engine().log.debug(game_object().name() + " : Is already typing!");
        return;
    }
    // Letters left by an earlier run now count as part of the line, so a change of text will not
    // take them back.
    typed.clear();
    start_sequence(TypeLetters());
}

wc::Sequence TextTyper::TypeLetters() {
    co_await wc::wait_seconds(startDelay);
    for (;;) {
        Type();
        if (!typing) co_return;
        co_await wc::wait_seconds(typeSpeed);
    }
}

void TextTyper::StopTyping() {
    // Letters already on the line stay; the next run begins at the first letter again.
    counter = 0;
    typing = false;
    stop_all_sequences();
}

void TextTyper::Type() {
    if (typing && textComp) {
        // This must come before the removal below, which cuts letters off the end and relies on
        // the line still ending with `typed`.
        if (textComp->text != shown) {  // the line has a new text: leave it alone
            counter = 0;
            typing = false;
            return;
        }
        // With "Hel" typed, a change to "Help" goes on with "p", since the start still matches; a
        // change to "Run" removes the three letters and starts over.
        if (textToType.compare(0, typed.size(), typed) != 0) {  // a new text: take the old one back
            textComp->text.resize(textComp->text.size() - typed.size());
            typed.clear();
            counter = 0;
        }
    }
    // Nothing left to type: an empty text, or one that ends where the typing is.
    if (counter < 0 || size_t(counter) >= textToType.size()) {
        typing = false;
        return;
    }
    typing = true;
    typed += textToType[size_t(counter)];
    if (textComp) {
        textComp->text += textToType[size_t(counter)];
        shown = textComp->text;
    }
    if (audioComp) audioComp->play();
    ++counter;
    RandomiseVolume();
    // Dropping the flag with the last letter lets TypeLetters end at once, without another wait.
    if (size_t(counter) == textToType.size()) typing = false;
}

void TextTyper::RandomiseVolume() {
    // A variation of 0.2 gives a volume between 0.8 and 1.2.
    if (audioComp) audioComp->volume = engine().random.range(1 - volumeVariation, 1 + volumeVariation);
}

WC_REGISTER(TextTyper, wc::Behaviour, "TextTyper") {
    c.field("ins", &TextTyper::ins);
    c.field("typeSpeed", &TextTyper::typeSpeed);
    c.field("startDelay", &TextTyper::startDelay);
    c.field("volumeVariation", &TextTyper::volumeVariation);
    c.field("startOnAwake", &TextTyper::startOnAwake);
    c.field("counter", &TextTyper::counter);
    c.field("textToType", &TextTyper::textToType);
    c.field("typing", &TextTyper::typing);
    c.field("textComp", &TextTyper::textComp);
    c.field("audioComp", &TextTyper::audioComp);
    c.method("StartTyping", &TextTyper::StartTyping);
    c.method("StopTyping", &TextTyper::StopTyping);
    c.method("Type", &TextTyper::Type);
    c.method("RandomiseVolume", &TextTyper::RandomiseVolume);
}

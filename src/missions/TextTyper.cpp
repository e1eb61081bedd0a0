/*
 * Types a string into a Text component letter by letter, with a sound for each letter. StartTyping
 * launches the TypeLetters sequence, which waits for the delay and then calls Type until that
 * lowers typing. counter is the index of the next letter and is shared by these methods. The
 * string is read at each step, so a textToType replaced midway changes the letters still to come.
 */
#include "missions/TextTyper.h"

wc::ClassWide<wc::Ref<TextTyper>> TextTyper::ins;

void TextTyper::on_awake() {
    // The first instance to wake takes the class-wide slot; later ones leave it alone while it is
    // filled.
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
    start_sequence(TypeLetters());
}

// Typing is tested right after Type, so no wait follows the last letter. "Hi" with a delay of 1
// and a speed of 0.1 shows H at about 1 s and i at about 1.1 s, then ends.
wc::Sequence TextTyper::TypeLetters() {
    co_await wc::wait_seconds(startDelay);
    for (;;) {
        Type();
        if (!typing) co_return;
        co_await wc::wait_seconds(typeSpeed);
    }
}

// Ends a pending sequence and rewinds to the first letter, but leaves the letters already shown.
// After a text finishes, counter stays at its end, so this rewind is needed before the same text
// can be typed again.
void TextTyper::StopTyping() {
    counter = 0;
    typing = false;
    stop_all_sequences();
}

void TextTyper::Type() {
    // Nothing left to type: an empty text, or one made shorter while typing.
    if (counter < 0 || size_t(counter) >= textToType.size()) {
        typing = false;
        return;
    }
    typing = true;
    if (textComp) textComp->text += textToType[size_t(counter)];
    if (audioComp) audioComp->play();
    ++counter;
    RandomiseVolume();
    // Lowered together with the last letter, so TypeLetters ends without a further call.
    if (size_t(counter) == textToType.size()) typing = false;
}

void TextTyper::RandomiseVolume() {
    // A volumeVariation of 0.2 draws a volume between 0.8 and 1.2.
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

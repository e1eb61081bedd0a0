#include "missions/text_typer.h"

void text_typer::on_start() {
    textComp = get_component<wc::Text>();
    if (!textComp) return;
    textComp->text.clear();
    start_sequence(TypeText());
}

wc::Sequence text_typer::TypeText() {
    const std::string letters = message;  // later changes of the message do not reach this run
    std::string shown;                    // the line as this run left it
    for (char letter : letters) {
        if (!textComp) co_return;
        if (!shown.empty() && textComp->text != shown) co_return;  // the line has a new text
        textComp->text += letter;
        shown = textComp->text;
        co_await wc::wait_frame();
        co_await wc::wait_seconds(letterPause);
    }
}

WC_REGISTER(text_typer, wc::Behaviour, "text_typer") {
    c.field("letterPause", &text_typer::letterPause);
    c.field("message", &text_typer::message);
    c.method("TypeText", &text_typer::TypeText);
}

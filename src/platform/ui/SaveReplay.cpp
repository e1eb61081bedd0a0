/*
 * Lets content trigger a save request, which goes to the engine's journal.
 */
#include "platform/ui/SaveReplay.h"

#include "platform/core/Engine.h"

namespace wc {

WC_REGISTER(SaveReplay, Component, "SaveReplay") { c.method("save", &SaveReplay::save); }

void SaveReplay::save() { engine().journal.request_save(); }

}  // namespace wc

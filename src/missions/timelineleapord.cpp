/*
 * Registers a type without fields or methods, so scenes can name it.
 */
#include "missions/timelineleapord.h"

WC_REGISTER(timelineleapord, wc::Behaviour, "timelineleapord") {}

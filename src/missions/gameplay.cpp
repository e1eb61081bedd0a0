/*
 * Registers the class by name, with no fields or methods.
 */
#include "missions/gameplay.h"

WC_REGISTER(gameplay, wc::Behaviour, "gameplay") {}

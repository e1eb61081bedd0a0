#pragma once
// Moved to tests/fixtures/; this name is kept until every branch has moved over.
#include "fixtures/EngineFixture.h"

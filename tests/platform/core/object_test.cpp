#include "engine_fixture.h"
TEST(Placeholder, X) {}

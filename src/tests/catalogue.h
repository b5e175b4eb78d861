#pragma once
// The yes/no tests of the program, one definition each.

#include "tests/definition.h"

namespace kavex {

TestDefinition luckTest(); // "Способны ли вы обрести счастье?"

} // namespace kavex

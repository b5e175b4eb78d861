#pragma once
// The yes/no tests of the program, one definition each.

#include "questionnaires/definition.h"

namespace kavex {

TestDefinition luckTest();   // "Способны ли вы обрести счастье?"
TestDefinition nervesTest(); // "Крепкие ли у вас нервы?"
TestDefinition oppositeSexTest(); // "Понимаете ли вы лиц противоположного пола?"
TestDefinition realityTest(); // "Прячетесь ли вы от реальности?"
TestDefinition selfTest(); // "Насколько хорошо вы уживаетесь с самим собой?"
TestDefinition surpriseTest(); // "Тест-сюрприз"

} // namespace kavex

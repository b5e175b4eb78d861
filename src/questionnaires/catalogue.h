#pragma once
// The yes/no tests of the program, one definition each.

#include "questionnaires/definition.h"

namespace kavex {

QuestionnaireDefinition happiness(); // "Способны ли вы обрести счастье?"
QuestionnaireDefinition nerves();    // "Крепкие ли у вас нервы?"
QuestionnaireDefinition oppositeSex(); // "Понимаете ли вы лиц противоположного пола?"
QuestionnaireDefinition reality(); // "Прячетесь ли вы от реальности?"
QuestionnaireDefinition selfAcceptance(); // "Насколько хорошо вы уживаетесь с самим собой?"
QuestionnaireDefinition surprise(); // "Тест-сюрприз"

} // namespace kavex

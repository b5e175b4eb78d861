#pragma once
// The yes/no questionnaires of the program, one definition file each.

#include "questionnaires/definition.h"

namespace kavex {

QuestionnaireDefinition happiness(); // "Способны ли вы обрести счастье?"
QuestionnaireDefinition nerves();    // "Крепкие ли у вас нервы?"
QuestionnaireDefinition oppositeSex(); // "Понимаете ли вы лиц противоположного пола?"
QuestionnaireDefinition reality(); // "Прячетесь ли вы от реальности?"
QuestionnaireDefinition selfAcceptance(); // "Насколько хорошо вы уживаетесь с самим собой?"
QuestionnaireDefinition surprise(); // "Тест-сюрприз"

// Every questionnaire of the program, in menu order; each gets its two windows registered.
QList<QuestionnaireDefinition> allQuestionnaires();

} // namespace kavex

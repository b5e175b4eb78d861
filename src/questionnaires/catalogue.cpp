/*
 * Builds the list by calling every definition function that definitions.inc names, then sorts it
 * by window key.
 */
#include "questionnaires/catalogue.h"

#include <algorithm>

namespace kavex {

QList<QuestionnaireDefinition> allQuestionnaires() {
    QList<QuestionnaireDefinition> all{
#define KAVEX_QUESTIONNAIRE(name) name(),
#include "questionnaires/definitions.inc"
#undef KAVEX_QUESTIONNAIRE
    };
    std::ranges::sort(all, {}, &QuestionnaireDefinition::windowKey);
    return all;
}

} // namespace kavex

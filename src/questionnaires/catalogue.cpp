#include "questionnaires/catalogue.h"

namespace kavex {

QList<QuestionnaireDefinition> allQuestionnaires() {
    return {happiness(), nerves(), oppositeSex(), reality(), selfAcceptance(), surprise()};
}

} // namespace kavex

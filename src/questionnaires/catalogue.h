#pragma once
// The yes/no questionnaires of the program: one file each in questionnaires/definitions/,
// <name>.cpp defining QuestionnaireDefinition <name>(). The build lists that folder into
// definitions.inc, one KAVEX_QUESTIONNAIRE(<name>) line per file, so a new file is all it
// takes to add one.

#include "questionnaires/definition.h"

#include <QList>

namespace kavex {

#define KAVEX_QUESTIONNAIRE(name) QuestionnaireDefinition name();
#include "questionnaires/definitions.inc"
#undef KAVEX_QUESTIONNAIRE

// Every questionnaire of the program, ordered by window key (frmLuck, frmNerv, frmPol, ...),
// so the order stays the same whatever the files are called. registerWindows() registers each
// one's two windows.
QList<QuestionnaireDefinition> allQuestionnaires();

} // namespace kavex

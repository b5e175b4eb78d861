// The surprise test: the questionnaire never names its subject; the result window reveals
// it in a fixed line above the verdict.

#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

QuestionnaireDefinition surprise() {
    QuestionnaireDefinition questionnaire;
    questionnaire.windowKey = u"frmSurp"_s;
    questionnaire.frame = questionnaireFrame(6615, 8130, u"question-disc.svg"_s);
    questionnaire.headerTop = 120;
    questionnaire.rows = {
        {840, "Label1", 600, 4335, 855},    {1440, "Label4", 1560, 4215, 255},
        {1920, "Label5", 1920, 4215, 615},  {2760, "Label6", 2520, 4215, 855},
        {3480, "Label7", 3360, 4335, 615},  {4080, "Label8", 4080, 4335, 375},
        {4800, "Label9", 4800, 4215, 375},  {5400, "Label10", 5400, 4215, 375},
        {6000, "Label11", 5880, 3735, 615}, {6600, "Label12", 6600, 4215, 375},
        {7200, "Label13", 7080, 4215, 615},
    };
    questionnaire.scorePlace = {5760, 120, 615, 135};
    questionnaire.buttonsTop = 7800;
    questionnaire.okLeft = 1680;
    // The eleventh pair comes after the two buttons.
    questionnaire.focusOrder = pairsThenButtons(10) << u"yes11"_s << u"no11"_s;
    questionnaire.answerKey = {
        {"yes1", 3}, {"yes2", 3}, {"yes3", 3}, {"no4", 3},   {"no5", 3},   {"yes6", 3},
        {"no7", 3},  {"no8", 3},  {"no9", 3},  {"yes10", 3}, {"yes11", 3},
    };

    ResultDefinition& result = questionnaire.result;
    result.windowKey = u"frmSurpRes"_s;
    result.frame = questionnaireFrame(6030, 3195, u"heart.svg"_s);
    result.verdictPlace = {0, 480, 6015, 2295};
    result.closePlace = {2280, 2880, 1215, 255};
    result.fixedLabel =
        FixedLabel{.name = "Label1", .place = {120, 0, 5865, 435}, .font = {8.25, Bold}};
    // Every score is a multiple of 3, so the gaps between the bands are never hit.
    result.bands = {
        {.lower = 24, .upper = 33},
        {.lower = 12, .upper = 21},
        {.lower = 0, .upper = 9},
    };
    return questionnaire;
}

} // namespace kavex

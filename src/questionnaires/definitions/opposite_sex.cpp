// The opposite-sex test: ten statements, each with one answer that agrees with the key.

#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

// Each key entry is a different question and is worth one point, so at most one box per question
// scores and the total runs from 0 to 10 however the boxes are ticked.
QuestionnaireDefinition oppositeSex() {
    QuestionnaireDefinition questionnaire;
    questionnaire.windowKey = u"frmPol"_s;
    questionnaire.frame = questionnaireFrame(6615, 6615, u"opposite-sex.svg"_s);
    questionnaire.rows = {
        {960, "Label1", 1080, 4335, 255},   {1440, "Label4", 1440, 4215, 495},
        {1920, "Label5", 1920, 4215, 495},  {2400, "Label6", 2520, 4215, 255},
        {3000, "Label7", 3120, 4335, 255},  {3480, "Label8", 3600, 4335, 375},
        {4080, "Label9", 4080, 4215, 375},  {4560, "Label10", 4680, 4215, 375},
        {5160, "Label11", 5160, 3735, 495}, {5640, "Label12", 5640, 3255, 375},
    };
    questionnaire.scorePlace = {5760, 120, 615, 135};
    questionnaire.buttonsTop = 6240;
    questionnaire.okLeft = 1680;
    // Unlike the happiness and nerves tests, the answer boxes come first (yes1, no1 up to no10),
    // then Cancel and OK, so yes1 holds the focus when the window opens.
    questionnaire.focusOrder = pairsThenButtons(10);
    questionnaire.answerKey = {
        {"yes1", 1}, {"no2", 1},  {"yes3", 1}, {"yes4", 1}, {"yes5", 1},
        {"yes6", 1}, {"yes7", 1}, {"yes8", 1}, {"yes9", 1}, {"no10", 1},
    };

    ResultDefinition& result = questionnaire.result;
    result.windowKey = u"frmPolRes"_s;
    result.frame = questionnaireFrame(6030, 3195, u"opposite-sex.svg"_s);
    result.verdictPlace = {120, 120, 5775, 2535};
    result.closePlace = {2280, 2760, 1215, 375};
    // There are no pictures, so the verdict text stands alone. The three bands, 0 to 5, 6 to 8 and
    // 9 to 10, leave no gap, so every reachable score gets a verdict.
    result.bands = {
        {.lower = 9, .upper = 10},
        {.lower = 6, .upper = 8},
        {.upper = 5},
    };
    return questionnaire;
}

} // namespace kavex

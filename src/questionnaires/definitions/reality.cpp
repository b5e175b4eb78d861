// The reality test: every "Да" adds two points, so every score is even.

#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

// Each row entry below pairs a question label name with numbers, and the ten rows must stay
// matched by the ten pairs given to pairsThenButtons and the ten entries of the answer key.
QuestionnaireDefinition reality() {
    QuestionnaireDefinition questionnaire;
    questionnaire.windowKey = u"frmReal"_s;
    questionnaire.frame = questionnaireFrame(6615, 6945, u"reality.svg"_s);
    questionnaire.rows = {
        {960, "Label1", 1080, 4335, 255},   {1440, "Label4", 1440, 4215, 495},
        {1920, "Label5", 1920, 4215, 495},  {2400, "Label6", 2520, 4215, 375},
        {3000, "Label7", 3120, 4335, 255},  {3480, "Label8", 3600, 4335, 375},
        {4080, "Label9", 4080, 4215, 375},  {4680, "Label10", 4560, 4215, 615},
        {5280, "Label11", 5280, 3735, 495}, {5880, "Label12", 5760, 4215, 615},
    };
    questionnaire.scorePlace = {5760, 120, 615, 135};
    questionnaire.buttonsTop = 6600;
    questionnaire.okLeft = 1680;
    questionnaire.focusOrder = pairsThenButtons(10);
    // Only yes boxes score, so ten yes answers give the top score of 20, and three give 6, which
    // lands in the third band, 6 to 8.
    questionnaire.answerKey = {
        {"yes1", 2}, {"yes2", 2}, {"yes3", 2}, {"yes4", 2}, {"yes5", 2},
        {"yes6", 2}, {"yes7", 2}, {"yes8", 2}, {"yes9", 2}, {"yes10", 2},
    };

    // A reference, so the assignments below fill the result held inside the returned
    // questionnaire.
    ResultDefinition& result = questionnaire.result;
    result.windowKey = u"frmRealRes"_s;
    result.frame = questionnaireFrame(6030, 3195, u"reality.svg"_s);
    result.verdictPlace = {0, 0, 6015, 2655};
    result.verdictFont = {8.25, Regular};
    result.closePlace = {2400, 2760, 1215, 375};
    // The odd scores between the bands cannot occur.
    result.bands = {
        {.lower = 16, .upper = 20},
        {.lower = 10, .upper = 14},
        {.lower = 6, .upper = 8},
        {.upper = 4},
    };
    // The bands run from the highest score down, the order in which the result texts list their
    // verdicts, and the last one leaves lower at its default.
    return questionnaire;
}

} // namespace kavex

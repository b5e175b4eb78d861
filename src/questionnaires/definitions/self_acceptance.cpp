// The self test: how well the user gets on alone. Its label names do not follow the rows,
// and its result window names its verdict label lbla.

#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

QuestionnaireDefinition selfAcceptance() {
    QuestionnaireDefinition questionnaire;
    // The window key also names the content file, content/text/frmSelf.json, from which this
    // window's texts are read.
    questionnaire.windowKey = u"frmSelf"_s;
    questionnaire.frame = questionnaireFrame(6615, 6945, u"wheelchair.svg"_s);
    // One row per question, and the count of ten must match pairsThenButtons(10) and the ten key
    // entries.
    questionnaire.rows = {
        {1080, "Label1", 1080, 4335, 375},  {1440, "Label4", 1560, 4215, 375},
        {2040, "Label5", 2040, 4215, 375},  {2520, "Label7", 2520, 4335, 375},
        {3000, "Label8", 3000, 4335, 375},  {3480, "Label6", 3480, 4215, 375},
        {4080, "Label9", 3960, 4215, 615},  {4680, "Label10", 4680, 4215, 375},
        {5280, "Label11", 5280, 4335, 375}, {5880, "Label12", 5760, 4215, 615},
    };
    questionnaire.scorePlace = {5760, 120, 615, 135};
    questionnaire.buttonsTop = 6600;
    questionnaire.okLeft = 1680;
    questionnaire.focusOrder = pairsThenButtons(10);
    // Each entry gives one point, so answering no to all ten scores only no4, no6 and no9, a total
    // of 3, in the 2 to 4 band.
    questionnaire.answerKey = {
        {"yes1", 1}, {"yes2", 1}, {"yes3", 1}, {"no4", 1}, {"yes5", 1},
        {"no6", 1},  {"yes7", 1}, {"yes8", 1}, {"no9", 1}, {"yes10", 1},
    };

    // A reference, so the result window's settings are written straight into the returned
    // questionnaire.
    ResultDefinition& result = questionnaire.result;
    result.windowKey = u"frmSelfRes"_s;
    result.frame = questionnaireFrame(6030, 3195, u"zigzag-arrow.svg"_s);
    result.verdictLabel = "lbla";
    result.verdictPlace = {0, 0, 6015, 2655};
    result.closePlace = {2400, 2760, 1215, 375};
    result.bands = {
        {.lower = 8, .upper = 10},
        {.lower = 5, .upper = 7},
        {.lower = 2, .upper = 4},
        {.upper = 1},
    };
    // The bands are listed from the maximum of 10 downward, matching the verdicts' order, and the
    // last one's lower stays at its default.
    return questionnaire;
}

} // namespace kavex

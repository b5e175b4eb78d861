// The self test: how well the user gets on alone. Its label names do not follow the rows,
// and its result window names its verdict label lbla.

#include "core/windowkeys.h"
#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

QuestionnaireDefinition selfAcceptance() {
    QuestionnaireDefinition t;
    t.form = windows::SelfAcceptance;
    t.frame = questionnaireFrame(6615, 6945, u"wheelchair.svg"_s);
    t.instruction = {0, 0, 4455, 495};
    t.instructionFont = {9.75, Bold};
    // Ten rows for ten questions, and pairsThenButtons(10) and the key below must keep that same
    // count.
    t.rows = {
        {1080, "Label1", 1080, 4335, 375},  {1440, "Label4", 1560, 4215, 375},
        {2040, "Label5", 2040, 4215, 375},  {2520, "Label7", 2520, 4335, 375},
        {3000, "Label8", 3000, 4335, 375},  {3480, "Label6", 3480, 4215, 375},
        {4080, "Label9", 3960, 4215, 615},  {4680, "Label10", 4680, 4215, 375},
        {5280, "Label11", 5280, 4335, 375}, {5880, "Label12", 5760, 4215, 615},
    };
    t.scorePlace = {5760, 120, 615, 135};
    t.buttonsTop = 6600;
    t.okLeft = 1680;
    t.focusOrder = pairsThenButtons(10);
    // Questions 4, 6 and 9 score on no and the rest on yes, one point each, so answering yes to
    // all ten gives 7, the top of the 5 to 7 band.
    t.key = {
        {"yes1", 1}, {"yes2", 1}, {"yes3", 1}, {"no4", 1}, {"yes5", 1},
        {"no6", 1},  {"yes7", 1}, {"yes8", 1}, {"no9", 1}, {"yes10", 1},
    };

    // A reference into t, so every setting below ends up in the returned definition.
    ResultDefinition& r = t.result;
    r.form = u"frmSelfRes"_s;
    r.frame = questionnaireFrame(6030, 3195, u"zigzag-arrow.svg"_s);
    r.verdictLabel = "lbla";
    r.verdictPlace = {0, 0, 6015, 2655};
    r.closePlace = {2400, 2760, 1215, 375};
    r.bands = {
        {.lower = 8, .upper = 10},
        {.lower = 5, .upper = 7},
        {.lower = 2, .upper = 4},
        {.upper = 1},
    };
    // The bands run from the top score of 10 down, in the verdicts' order, and the last leaves
    // lower at its default to catch 1 and below.
    return t;
}

} // namespace kavex

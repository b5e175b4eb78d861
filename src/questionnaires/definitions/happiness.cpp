// The happiness test: every answer carries points of its own.

#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

// Both answers of every question carry points. Ticking one box per question, the lowest total is
// 66 and the highest is 156, so the bottom band below 80 is reachable.
QuestionnaireDefinition happiness() {
    QuestionnaireDefinition questionnaire;
    questionnaire.windowKey = u"frmLuck"_s;
    // The laughing face serves as the window icon and also as img4, the top band's picture.
    questionnaire.frame = questionnaireFrame(6615, 7455, u"face-laughing.svg"_s);
    // The instruction is 855 twips tall instead of the default 495, so it has room for a longer
    // text.
    questionnaire.instruction = {120, 120, 4455, 855};
    questionnaire.instructionFont = {8.25, Bold};
    questionnaire.rows = {
        {960, "Label1", 960, 4335, 495},    {1440, "Label4", 1560, 4215, 255},
        {1920, "Label5", 1920, 4215, 495},  {2400, "Label6", 2520, 4215, 255},
        {2880, "Label7", 2880, 4335, 615},  {3600, "Label8", 3600, 4335, 615},
        {4200, "Label9", 4320, 4215, 375},  {4680, "Label10", 4800, 4215, 255},
        {5160, "Label11", 5160, 3735, 375}, {5640, "Label12", 5640, 3255, 375},
        {6000, "Label13", 6120, 4095, 375}, {6480, "Label14", 6600, 3615, 375},
    };
    questionnaire.scorePlace = {4800, 0, 1215, 375};
    questionnaire.buttonsTop = 7080;
    questionnaire.okLeft = 1800;
    questionnaire.escPressesCancel = true;
    // The order is OK, Cancel, then yes1, no1 up to yes12, no12, so OK holds the focus when the
    // window opens.
    questionnaire.focusOrder = buttonsThenPairs(12);
    questionnaire.answerKey = {
        {"yes1", 6},  {"yes2", 2}, {"yes3", 12}, {"yes4", 14},  {"yes5", 18}, {"yes6", 18},
        {"yes7", 15}, {"yes8", 2}, {"yes9", 12}, {"yes10", 12}, {"yes11", 3}, {"yes12", 4},
        {"no1", 8},   {"no2", 18}, {"no3", 9},   {"no4", 6},    {"no5", 5},   {"no6", 6},
        {"no7", 7},   {"no8", 12}, {"no9", 8},   {"no10", 8},   {"no11", 9},  {"no12", 8},
    };

    // The bands leave no gap between them: 135 meets 136 and 120 meets 121. They are tested in
    // order, so a score of 80 matches the 80 to 120 band, and the last band takes only scores
    // below 80, for example the lowest total of 66.
    ResultDefinition& result = questionnaire.result;
    result.windowKey = u"frmLuckRes"_s;
    result.frame = questionnaireFrame(6030, 3195);
    result.verdictPlace = {240, 600, 5565, 1875};
    result.closePlace = {4680, 120, 1215, 375};
    result.closeUnloadsQuestionnaire = true;
    result.pictures = {{"img1", "face-frowning.svg"},
                       {"img2", "face-straight.svg"},
                       {"img3", "face-smiling.svg"},
                       {"img4", "face-laughing.svg"}};
    // The top band has no upper bound: the highest answers (and double ticks) score above
    // 150 and must still get a verdict.
    result.bands = {
        {.lower = 136, .picture = "img4"},
        {.lower = 121, .upper = 135, .picture = "img3"},
        {.lower = 80, .upper = 120, .picture = "img2"},
        {.upper = 80, .strictUpper = true, .picture = "img1"},
    };
    return questionnaire;
}

} // namespace kavex

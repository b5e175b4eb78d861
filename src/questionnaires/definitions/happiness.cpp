// The happiness test: every answer carries points of its own.

#include "core/windowkeys.h"
#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

QuestionnaireDefinition happiness() {
    QuestionnaireDefinition t;
    t.form = windows::Happiness;
    t.frame = questionnaireFrame(6615, 7455, u"face-laughing.svg"_s);
    t.instruction = {120, 120, 4455, 855};
    t.instructionFont = {8.25, Bold};
    t.rows = {
        {960, "Label1", 960, 4335, 495},    {1440, "Label4", 1560, 4215, 255},
        {1920, "Label5", 1920, 4215, 495},  {2400, "Label6", 2520, 4215, 255},
        {2880, "Label7", 2880, 4335, 615},  {3600, "Label8", 3600, 4335, 615},
        {4200, "Label9", 4320, 4215, 375},  {4680, "Label10", 4800, 4215, 255},
        {5160, "Label11", 5160, 3735, 375}, {5640, "Label12", 5640, 3255, 375},
        {6000, "Label13", 6120, 4095, 375}, {6480, "Label14", 6600, 3615, 375},
    };
    t.scorePlace = {4800, 0, 1215, 375};
    t.buttonsTop = 7080;
    t.okLeft = 1800;
    t.escPressesCancel = true;
    t.focusOrder = buttonsThenPairs(12);
    t.key = {
        {"yes1", 6},  {"yes2", 2}, {"yes3", 12}, {"yes4", 14},  {"yes5", 18}, {"yes6", 18},
        {"yes7", 15}, {"yes8", 2}, {"yes9", 12}, {"yes10", 12}, {"yes11", 3}, {"yes12", 4},
        {"no1", 8},   {"no2", 18}, {"no3", 9},   {"no4", 6},    {"no5", 5},   {"no6", 6},
        {"no7", 7},   {"no8", 12}, {"no9", 8},   {"no10", 8},   {"no11", 9},  {"no12", 8},
    };

    ResultDefinition& r = t.result;
    r.form = u"frmLuckRes"_s;
    r.frame = questionnaireFrame(6030, 3195);
    r.verdictPlace = {240, 600, 5565, 1875};
    r.closePlace = {4680, 120, 1215, 375};
    r.closeUnloadsQuestionnaire = true;
    r.pictures = {{"img1", "face-frowning.svg"},
                  {"img2", "face-straight.svg"},
                  {"img3", "face-smiling.svg"},
                  {"img4", "face-laughing.svg"}};
    // The top band has no upper bound: the highest answers (and double ticks) score above
    // 150 and must still get a verdict.
    r.bands = {
        {.lower = 136, .picture = "img4"},
        {.lower = 121, .upper = 135, .picture = "img3"},
        {.lower = 80, .upper = 120, .picture = "img2"},
        {.upper = 80, .strictUpper = true, .picture = "img1"},
    };
    return t;
}

} // namespace kavex

// The nerves test: one scoring answer per question, and five bands that meet at shared
// boundaries, where the later band wins.

#include "questionnaires/catalogue.h"

using namespace Qt::StringLiterals;

namespace kavex {

QuestionnaireDefinition nerves() {
    QuestionnaireDefinition questionnaire;
    questionnaire.windowKey = u"frmNerv"_s;
    questionnaire.frame = questionnaireFrame(6615, 7455, u"lightning.svg"_s);
    questionnaire.rows = {
        {960, "Label1", 960, 4335, 495},    {1440, "Label4", 1560, 4215, 255},
        {1920, "Label5", 1920, 4215, 495},  {2400, "Label6", 2400, 4215, 615},
        {3000, "Label7", 3120, 4335, 375},  {3600, "Label8", 3720, 4335, 255},
        {4080, "Label9", 3960, 4215, 615},  {4560, "Label10", 4680, 4215, 375},
        {5160, "Label11", 5160, 3735, 495}, {5640, "Label12", 5640, 3255, 375},
        {6000, "Label13", 6120, 4095, 615}, {6480, "Label14", 6720, 3615, 375},
    };
    questionnaire.scorePlace = {3480, 120, 1215, 375};
    questionnaire.buttonsTop = 7080;
    questionnaire.okLeft = 1800;
    questionnaire.focusOrder = buttonsThenPairs(12);
    // "Да" scores on the even questions, "Нет" on the odd ones.
    questionnaire.answerKey = {
        {"yes2", 1}, {"yes4", 1}, {"yes6", 1}, {"yes8", 1}, {"yes10", 1}, {"yes12", 1},
        {"no1", 1},  {"no3", 1},  {"no5", 1},  {"no7", 1},  {"no9", 1},   {"no11", 1},
    };

    ResultDefinition& result = questionnaire.result;
    result.windowKey = u"frmNervRes"_s;
    result.frame = questionnaireFrame(5895, 3195);
    result.frame.border = WindowDesign::Border::Sizable;
    result.frame.placement = WindowDesign::Placement::System;
    result.frame.minButton = true;
    result.frame.maxButton = true;
    result.frame.taskbar = true;
    result.verdictPlace = {240, 240, 5295, 2295};
    result.closeButton = "Command1";
    result.closePlace = {4560, 2640, 1215, 495};
    result.pictures = {{"img1", "sun.svg"},
                       {"img2", "snowflake.svg"},
                       {"img3", "rain-cloud.svg"},
                       {"img4", "match.svg"},
                       {"img5", "lightning.svg"}};
    // Neighbouring bands share their edges and the later one wins. The top band has no
    // upper bound: 11 and 12 are reachable and must still get a verdict.
    result.bands = {
        {.lower = 0, .upper = 2, .picture = "img5"},
        {.lower = 2, .upper = 4, .picture = "img4"},
        {.lower = 4, .upper = 6, .picture = "img3"},
        {.lower = 6, .upper = 8, .picture = "img2"},
        {.lower = 8, .picture = "img1"},
    };
    return questionnaire;
}

} // namespace kavex

#pragma once
// What one yes/no questionnaire is, as plain data: the layout of its questionnaire and
// result windows (twips), its answer key and its result bands. Its texts come from
// content/text/<window key>.json, the result window's from the "result" object there; the
// windows that show it are in gui/questionnaires.

#include "core/scoring.h"
#include "core/windowdesign.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavex {

struct Place {
    int left = 0, top = 0, width = 0, height = 0; // twips
};

struct FontChoice {
    double points = 8.25;
    FontStyle style = Regular;
    QString face = QStringLiteral("MS Sans Serif");
};

// One row: the answer pair yes<k>/no<k> and the question label beside it.
struct QuestionRow {
    int boxTop = 0;              // top of both boxes of the row
    const char* label = nullptr; // name of the question label
    int labelTop = 0;            // the label's left is the same in every row
    int labelWidth = 0, labelHeight = 0;
};

struct BandPicture {
    const char* control = nullptr; // img1, img2, ...
    const char* picture = nullptr; // file in content/pictures
};

// A label with fixed text, such as the surprise test's reveal line.
struct FixedLabel {
    const char* name = nullptr;
    Place place;
    FontChoice font;
};

struct ResultDefinition {
    QString windowKey;
    WindowDesign frame; // caption comes from the texts
    const char* verdictLabel = "lblres";
    Place verdictPlace;
    FontChoice verdictFont{9.75, Italic};
    const char* closeButton = "OKButton";
    Place closePlace;
    // The close button also destroys the questionnaire, so its next opening starts unticked.
    bool closeUnloadsQuestionnaire = false;
    QList<BandPicture> pictures;
    QList<Band> bands; // in the order they are tested; verdicts in the same order
    std::optional<FixedLabel> fixedLabel;
};

struct QuestionnaireDefinition {
    QString windowKey;
    WindowDesign frame;
    Place instruction{0, 0, 4455, 495};
    FontChoice instructionFont{9.75, Bold};
    int headerTop = 480;
    QList<QuestionRow> rows;
    Place scorePlace;
    int buttonsTop = 0;
    int okLeft = 0;
    int cancelLeft = 3960;
    bool escPressesCancel = false;
    // Control names in keyboard order; the first one has the focus when the window opens.
    QStringList focusOrder;
    QList<KeyEntry> answerKey; // in the order "Готов!" reads the boxes
    ResultDefinition result;

    // The names of the question labels, row by row.
    QStringList questionLabels() const;
};

// Focus orders the designs use.
QStringList buttonsThenPairs(int pairs);
QStringList pairsThenButtons(int pairs);

// The frame every questionnaire and result window shares unless its definition says otherwise.
WindowDesign questionnaireFrame(int clientWidth, int clientHeight, const QString& icon = {});

} // namespace kavex

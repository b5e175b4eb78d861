#include "gui/questionnaires/resultwindow.h"

#include "core/content.h"
#include "core/scoring.h"
#include "gui/questionnaires/layout.h"
#include "gui/shell/controls.h"
#include "gui/shell/pictures.h"
#include "questionnaires/texts.h"

#include <QPushButton>

namespace kavex {

ResultWindow::ResultWindow(const ResultDefinition& result, const QString& questionnaire)
    : DesignedWindow(result.windowKey, result.frame, WindowTexts::resultOf(questionnaire)),
      m_result(result), m_questionnaire(questionnaire) {
    const QString closeName = QLatin1String(result.closeButton);
    const ResultText text =
        ResultText::load(questionnaire, closeName,
                         result.fixedLabel ? QLatin1String(result.fixedLabel->name) : QString());
    m_verdicts = text.verdicts;

    if (result.fixedLabel) {
        const FixedLabel& fixed = *result.fixedLabel;
        auto* label =
            addLabel(this, QLatin1String(fixed.name), text.fixedLabel, placeRect(fixed.place));
        label->setFont(fontOf(fixed.font));
        m_fixedText = label->text();
    }
    m_verdict = addLabel(this, QLatin1String(result.verdictLabel), QString(),
                         placeRect(result.verdictPlace));
    m_verdict->setFont(fontOf(result.verdictFont));
    // The verdict can be selected and copied with the mouse, but a click on it must not take
    // the focus from the close button, or Enter would no longer close the window.
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_verdict->setFocusPolicy(Qt::NoFocus);

    for (const BandPicture& band : result.pictures) {
        auto* picture = new Picture(QLatin1String(band.picture), PictureFit::Natural, this);
        picture->setObjectName(QLatin1String(band.control));
        picture->setGeometry(twipsRect(0, 0, 480, 480));
        picture->hide(); // only a source for the window icon
    }

    auto* close = addButton(this, closeName, text.close, placeRect(result.closePlace));
    connect(close, &QPushButton::clicked, this, &ResultWindow::dismiss);
    setFocusOrder(QList<QWidget*>{close});
}

void ResultWindow::judge(int score) {
    const std::optional<int> band = verdictBand(m_result.bands, score);
    if (!band)
        return;
    if (const char* control = m_result.bands[*band].picture)
        if (auto* picture = findChild<Picture*>(QLatin1String(control)))
            setPicture(picture->pictureName());
    m_verdict->setText(m_verdicts.value(*band));
    // Spoken with the caption as the window opens, before its "OK", which has the focus;
    // the surprise test's fixed text goes first, as it stands above the verdict.
    setAccessibleDescription(m_fixedText.isEmpty() ? m_verdict->text()
                                                   : m_fixedText + u'\n' + m_verdict->text());
}

void ResultWindow::dismiss() {
    if (m_result.closeUnloadsQuestionnaire)
        emit unloadRequested(m_questionnaire);
    emit unloadRequested(objectName());
}

QList<std::pair<QLabel*, QString>> ResultWindow::runTimeTexts() const {
    QList<std::pair<QLabel*, QString>> texts;
    for (const QString& verdict : m_verdicts)
        texts.append({m_verdict, verdict});
    return texts;
}

} // namespace kavex

#pragma once
// The one result window that every questionnaire runs on.

#include "gui/shell/designedwindow.h"
#include "questionnaires/definition.h"

#include <QLabel>
#include <QStringList>

namespace kavex {

class ResultWindow : public DesignedWindow {
    Q_OBJECT
public:
    ResultWindow(const ResultDefinition& result, const QString& questionnaire);

    // Chooses the verdict for the score that the window is created for. A result window
    // opened on its own, with no score, shows none.
    void judge(int score);
    // The close button: unloads the result window (and, where its definition says so, the
    // questionnaire, so that it opens unticked next time).
    void dismiss();

    QLabel* verdictLabel() const { return m_verdict; }
    QStringList verdicts() const { return m_verdicts; }

    QList<std::pair<QLabel*, QString>> runTimeTexts() const override;

private:
    ResultDefinition m_result;
    QString m_questionnaire;
    QStringList m_verdicts;
    QLabel* m_verdict;
    QString m_fixedText; // the surprise test's text beside the verdict
};

} // namespace kavex

#pragma once
// The one questionnaire window and the one result window that every questionnaire runs on.

#include "gui/shell/formwindow.h"
#include "questionnaires/definition.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace kavex {

class Forms;

class QuestionnaireWindow : public FormWindow {
    Q_OBJECT
public:
    explicit QuestionnaireWindow(const QuestionnaireDefinition& definition);

    const QuestionnaireDefinition& definition() const { return m_definition; }
    QCheckBox* box(const QString& name) const;
    QLabel* scoreLabel() const { return m_scoreLabel; }
    int pairs() const { return int(m_definition.rows.size()); }

    // The sum of the points of every ticked box, read in the answer key's order.
    int score() const;

    // Twice a second: a tick on one box of a pair hides the other.
    void syncAnswerPairs();
    // "Готов!": the score goes into the hidden score label, the window hides and asks for its
    // result window.
    void submit();
    // "Отмена": hides the window, ticks and all, for the next opening.
    void cancel();

signals:
    // The registration of the questionnaire connects it to its result window.
    void submitted(int score);

private:
    QuestionnaireDefinition m_definition;
    QList<std::pair<QCheckBox*, QCheckBox*>> m_answerPairs; // yes<k>, no<k>, in row order
    QLabel* m_scoreLabel;
    QTimer* m_timer;
};

class ResultWindow : public FormWindow {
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

// Registers the questionnaire window and the result window of a questionnaire.
void addQuestionnaire(Forms& forms, const QuestionnaireDefinition& definition);

} // namespace kavex

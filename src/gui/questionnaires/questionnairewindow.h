#pragma once
// The one questionnaire window that every questionnaire runs on.

#include "gui/shell/designedwindow.h"
#include "questionnaires/definition.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace kavex {

class QuestionnaireWindow : public DesignedWindow {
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

} // namespace kavex

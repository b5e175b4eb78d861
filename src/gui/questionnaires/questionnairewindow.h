#pragma once
// The one questionnaire window and the one result window that every yes/no test runs on.

#include "questionnaires/definition.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace kavex {

class QuestionnaireWindow : public FormWindow {
    Q_OBJECT
public:
    explicit QuestionnaireWindow(const TestDefinition& test);

    const TestDefinition& test() const { return m_test; }
    QCheckBox* box(const QString& name) const;
    QLabel* lblr() const { return m_lblr; }
    int pairs() const { return int(m_test.rows.size()); }

    // The sum of the points of every ticked box, read in the answer key's order.
    int score() const;

    void Timer1_Timer();
    void OKButton_Click();
    void CancelButton_Click();

private:
    TestDefinition m_test;
    QList<std::pair<QCheckBox*, QCheckBox*>> m_answerPairs; // yes<k>, no<k>, in row order
    QLabel* m_lblr;
    QTimer* m_timer;
};

class ResultWindow : public FormWindow {
    Q_OBJECT
public:
    ResultWindow(const ResultDefinition& result, const QString& questionnaire);

    // Reads the score text of the questionnaire once and chooses the verdict.
    void Form_Load() override;
    void close_Click();

    QLabel* verdictLabel() const { return m_verdict; }
    QStringList verdicts() const { return m_verdicts; }
    // The bands the score matches, in the order they were applied.
    static QList<int> matchingBands(const QList<Band>& bands, double score);

    QList<std::pair<QLabel*, QString>> runTimeTexts() const override;

private:
    ResultDefinition m_result;
    QString m_questionnaire;
    QStringList m_verdicts;
    QLabel* m_verdict;
};

} // namespace kavex

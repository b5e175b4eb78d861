#pragma once
// A questionnaire's texts, by the names of the controls that show them, from its content file
// (content/text/<window key>.json; the result window's in its "result" object).

#include <QString>
#include <QStringList>

namespace kavex {

// The texts of a questionnaire window, read from its content file when the window is built.
struct QuestionnaireText {
    QString instruction;     // Label2
    QString columns;         // Label3: the answers' names over the two columns of boxes
    QString ready;           // OKButton
    QString cancel;          // CancelButton
    QStringList questions{}; // one per question label asked for, in that order

    static QuestionnaireText load(const QString& window, const QStringList& questionLabels);
};

// The texts of a questionnaire's result window: its verdicts in band order, its close
// button's and, if it has one, its fixed label's.
struct ResultText {
    QStringList verdicts;
    QString close;
    QString fixedLabel;

    static ResultText load(const QString& questionnaire, const QString& closeButton,
                           const QString& fixedLabel = {});
};

} // namespace kavex

#pragma once
// Fixed texts live in content/text/<window>.json, one object per window keyed by control name.
// A questionnaire's file also holds its result window's texts, in its "result" object.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kavex {

class FormText {
public:
    explicit FormText(const QString& form);
    // The texts of a questionnaire's result window.
    static FormText resultOf(const QString& questionnaire);

    // The text of a key; a missing key is reported and reads as empty.
    QString operator[](const QString& key) const;
    QStringList list(const QString& key) const;
    // A text from a nested object, such as hover descriptions keyed by control name.
    QString in(const QString& section, const QString& key) const;

private:
    FormText(const QString& where, const QJsonObject& object);

    QString m_form;
    QJsonObject m_object;
};

// The texts of a questionnaire window, read from its content file when the window is built.
struct QuestionnaireText {
    QString instruction;   // Label2
    QString columns;       // Label3: the answers' names over the two columns of boxes
    QString ready;         // OKButton
    QString cancel;        // CancelButton
    QStringList questions; // one per question label asked for, in that order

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

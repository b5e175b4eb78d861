#pragma once
// Fixed texts live in content/text/<window>.json, one object per window keyed by control name.
// A questionnaire's file also holds its result window's texts, in its "result" object.
// Texts are read in the run's language (core/language.h); tables, which say how a window is
// built rather than what it says, are in the design's file alone.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavex {

class WindowTexts {
public:
    explicit WindowTexts(const QString& form);
    // The design's own file of a window, for its tables, whatever the run's language.
    static WindowTexts design(const QString& form);
    // The texts of a questionnaire's result window.
    static WindowTexts resultOf(const QString& questionnaire);

    // The text of a key; a missing key is reported and reads as empty.
    QString operator[](const QString& key) const;
    QStringList list(const QString& key) const;
    // A table: an array of rows, each an array of texts.
    QList<QStringList> rows(const QString& key) const;
    // A text from a nested object, such as hover descriptions keyed by control name.
    QString in(const QString& section, const QString& key) const;

private:
    WindowTexts(const QString& where, const QJsonObject& object);

    QString m_form;
    QJsonObject m_object;
};

} // namespace kavex

#pragma once
// Fixed texts live in content/text/<window>.json, one object per window keyed by control name.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kavex {

class FormText {
public:
    explicit FormText(const QString& form);

    // The text of a key; a missing key is reported and reads as empty.
    QString operator[](const QString& key) const;
    QStringList list(const QString& key) const;
    // A text from a nested object, such as hover descriptions keyed by control name.
    QString in(const QString& section, const QString& key) const;

private:
    QString m_form;
    QJsonObject m_object;
};

} // namespace kavex

#include "core/content.h"

#include "core/language.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
QJsonObject loadForm(const QString& form, const QString& directory) {
    // Keyed by path: tests read the windows in one language, then in another.
    static QHash<QString, QJsonObject> cache;
    const QString path = directory + u'/' + form + u".json"_s;
    if (auto it = cache.constFind(path); it != cache.constEnd())
        return *it;
    QFile file(path);
    QJsonObject object;
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error;
        object = QJsonDocument::fromJson(file.readAll(), &error).object();
        if (error.error != QJsonParseError::NoError)
            qWarning("kavex: texts of %s: %s", qPrintable(form), qPrintable(error.errorString()));
    } else {
        qWarning("kavex: no texts for %s", qPrintable(form));
    }
    cache.insert(path, object);
    return object;
}

QString missing(const QString& form, const QString& key) {
    qWarning("kavex: text %s/%s is missing", qPrintable(form), qPrintable(key));
    return {};
}
} // namespace

WindowTexts::WindowTexts(const QString& form)
    : m_form(form), m_object(loadForm(form, languagePath(u":/text"_s))) {}

WindowTexts WindowTexts::design(const QString& form) {
    return WindowTexts(form, loadForm(form, u":/text"_s));
}

WindowTexts::WindowTexts(const QString& where, const QJsonObject& object)
    : m_form(where), m_object(object) {}

WindowTexts WindowTexts::resultOf(const QString& questionnaire) {
    const WindowTexts texts(questionnaire);
    const QJsonValue result = texts.m_object.value(u"result"_s);
    if (!result.isObject())
        missing(questionnaire, u"result"_s);
    return WindowTexts(questionnaire + u"/result"_s, result.toObject());
}

QString WindowTexts::operator[](const QString& key) const {
    const QJsonValue value = m_object.value(key);
    return value.isString() ? value.toString() : missing(m_form, key);
}

QStringList WindowTexts::list(const QString& key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isArray()) {
        missing(m_form, key);
        return {};
    }
    QStringList texts;
    for (const QJsonValue& item : value.toArray())
        texts.append(item.toString());
    return texts;
}

QList<QStringList> WindowTexts::rows(const QString& key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isArray()) {
        missing(m_form, key);
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : value.toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

QString WindowTexts::in(const QString& section, const QString& key) const {
    const QJsonValue value = m_object.value(section).toObject().value(key);
    return value.isString() ? value.toString() : missing(m_form, section + u'/' + key);
}

} // namespace kavex

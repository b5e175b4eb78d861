#include "core/language.h"

#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
QString& current() {
    static QString language = designLanguage;
    return language;
}
} // namespace

QStringList textLanguages() {
    QStringList languages{designLanguage};
    languages += QDir(u":/text"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return languages;
}

QString languageFor(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& entry : uiLanguages) {
        // "en-GB", "ru_RU.UTF-8", "C": the language is what comes before the territory.
        const QString name = entry.section(u'.', 0, 0).section(u'@', 0, 0);
        if (name == u"C" || name == u"POSIX")
            return designLanguage;
        const QString code = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (available.contains(code))
            return code;
    }
    return fallbackLanguage;
}

QString userLanguage() {
    return languageFor(QLocale::system().uiLanguages());
}

QString language() {
    return current();
}

void useLanguage(const QString& language) {
    current() = language;
}

QString languagePath(const QString& base, const QString& name) {
    QStringList parts;
    if (!base.isEmpty())
        parts += base;
    if (current() != designLanguage)
        parts += current();
    if (!name.isEmpty())
        parts += name;
    return parts.join(u'/');
}

} // namespace kavex

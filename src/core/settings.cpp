#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
// The first settings file of the program that is there but is no ordinary file, or empty.
// QSettings reads its files as it is constructed, and it opens a FIFO blocking: one in
// place of a settings file would hang the program until something wrote to it.
QString oddSettingsFile(const QString& program) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        // A store of a name no program uses tells where the files of this scope live.
        const QSettings probe(QSettings::NativeFormat, scope, u"kavex-probe"_s, u"probe"_s);
        const QDir base = QFileInfo(QFileInfo(probe.fileName()).path()).path();
        for (const QString& name : {program + u'/' + program, program}) {
            const QFileInfo file(base.filePath(name + u".conf"_s));
            if (file.exists() && !file.isFile())
                return file.filePath();
        }
    }
    return {};
}

// A stored value as one printable line, for a warning.
QString printable(const QString& value) {
    QString line;
    for (QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += u"\\x%1"_s.arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

// A hand-edited settings file may spell section and key names in either case; so this lookup
// ignores case, preferring the exact spelling where several are stored.
QVariant settingIgnoringCase(QSettings& settings, const QString& section, const QString& key) {
    const auto spellings = [](QStringList names, const QString& wanted) {
        names.removeIf(
            [&](const QString& name) { return name.compare(wanted, Qt::CaseInsensitive) != 0; });
        std::stable_partition(names.begin(), names.end(),
                              [&](const QString& name) { return name == wanted; });
        return names;
    };
    for (const QString& group : spellings(settings.childGroups(), section)) {
        settings.beginGroup(group);
        const QStringList keys = spellings(settings.childKeys(), key);
        const QVariant value = keys.isEmpty() ? QVariant() : settings.value(keys.first());
        settings.endGroup();
        if (value.isValid())
            return value;
    }
    return {};
}
} // namespace

int showTipsAtStartup() {
    // Stored under the executable's name: ~/.config/kavex/kavex.conf. Read only, never
    // written.
    const QString program = QCoreApplication::applicationName();
    if (const QString odd = oddSettingsFile(program); !odd.isEmpty()) {
        qWarning("kavex: the settings file %s is no ordinary file; its settings are not read",
                 qPrintable(printable(odd)));
        return 1;
    }
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, program, program);
    const QVariant value = settingIgnoringCase(settings, u"Options"_s, u"Show Tips at Startup"_s);
    if (!value.isValid())
        return 1;
    // An INI value with commas in it reads as a list: it is no number either way.
    const QString stored = value.typeId() == QMetaType::QStringList
                               ? value.toStringList().join(QLatin1Char(','))
                               : value.toString();
    // Spaces around the number are what a hand-edited file tends to have; they are allowed.
    bool isNumber = false;
    const int number = stored.trimmed().toInt(&isNumber, 10);
    if (isNumber)
        return number;
    qWarning("kavex: the setting \"Show Tips at Startup\" is not a whole number: \"%s\"; "
             "taken as 1",
             qPrintable(printable(stored)));
    return 1;
}

} // namespace kavex

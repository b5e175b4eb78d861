// The one setting, "Show Tips at Startup", as the per-user settings store holds it.

#include "core/settings.h"
#include "settingsstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavex;

// Each row writes the settings store through testkit::SettingsStore and reads it back with
// showTipsAtStartup(); initTestCase installs the store once, before any row writes to it.
class SettingsTest : public QObject {
    Q_OBJECT

    testkit::SettingsStore settings;
    // Takes one key=value line, or an empty array for the "absent" row; writeSettingsFile below
    // instead supplies a whole file, section headers included.
    void writeSetting(const QByteArray& line) { settings.writeSetting(line); }
    void writeSettingsFile(const QByteArray& contents) { settings.writeFile(contents); }

private slots:
    void initTestCase() { settings.install(); }

    void settingValues_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("warnsAbout"); // null: no warning
        // A value that does not read as an int falls back to 1 and warns, quoting the raw text:
        // 2147483648 is one past the largest int, so it gives 1, while 2147483647 is kept.
        QTest::newRow("absent") << QByteArray() << 1 << QString();
        QTest::newRow("0") << QByteArray("Show Tips at Startup=0") << 0 << QString();
        QTest::newRow("1") << QByteArray("Show Tips at Startup=1") << 1 << QString();
        QTest::newRow("-7") << QByteArray("Show Tips at Startup=-7") << -7 << QString();
        QTest::newRow("spaces around")
            << QByteArray("Show Tips at Startup=\" 0 \"") << 0 << QString();
        QTest::newRow("largest") << QByteArray("Show Tips at Startup=2147483647") << 2147483647
                                 << QString();
        QTest::newRow("too large")
            << QByteArray("Show Tips at Startup=2147483648") << 1 << QStringLiteral("2147483648");
        QTest::newRow("word") << QByteArray("Show Tips at Startup=no") << 1 << QStringLiteral("no");
        QTest::newRow("fraction") << QByteArray("Show Tips at Startup=0.5") << 1
                                  << QStringLiteral("0.5");
        QTest::newRow("hexadecimal")
            << QByteArray("Show Tips at Startup=0x0") << 1 << QStringLiteral("0x0");
        QTest::newRow("empty") << QByteArray("Show Tips at Startup=") << 1 << QStringLiteral("");
        // The warning quotes the items joined without the space: "0,1".
        QTest::newRow("list") << QByteArray("Show Tips at Startup=0, 1") << 1
                              << QStringLiteral("0,1");
        // The expected text matches a backslash followed by x0a, so the warning shows the line
        // break escaped, not raw.
        QTest::newRow("line break")
            << QByteArray("Show Tips at Startup=\"0\\n1\"") << 1 << QStringLiteral("0\\\\x0a1");
    }
    void settingValues() {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        QFETCH(QString, warnsAbout);
        writeSetting(line);
        // Registered before the read, and only for rows that expect a warning; the pattern needs
        // the key name and the quoted value.
        if (!warnsAbout.isNull())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("Show Tips at Startup.*\"") +
                                                    warnsAbout + QStringLiteral("\"")));
        // Any warning besides the one ignored above fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(showTipsAtStartup(), expected);
    }

    // Section and key are matched without regard to case, as the Windows registry does.
    void settingNamesIgnoreCase_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("expected");
        QTest::newRow("as designed") << QByteArray("[Options]\nShow Tips at Startup=0\n") << 0;
        QTest::newRow("lower case") << QByteArray("[options]\nshow tips at startup=0\n") << 0;
        QTest::newRow("upper case") << QByteArray("[OPTIONS]\nSHOW TIPS AT STARTUP=0\n") << 0;
        QTest::newRow("mixed") << QByteArray("[oPtIoNs]\nShow tips At startup=0\n") << 0;
        // Both spellings are present; the one spelled as designed wins although it comes second,
        // giving 0.
        QTest::newRow("exact spelling first")
            << QByteArray("[Options]\nshow tips at startup=1\nShow Tips at Startup=0\n") << 0;
        // Sections whose names differ only in case count as one, so the key is found under the
        // second header.
        QTest::newRow("key in another spelling of the section")
            << QByteArray("[Options]\nOther=1\n[options]\nshow tips at startup=0\n") << 0;
        // Near-miss section or key names are not matched and leave the default of 1.
        QTest::newRow("other section") << QByteArray("[Option]\nShow Tips at Startup=0\n") << 1;
        QTest::newRow("no section") << QByteArray("Show Tips at Startup=0\n") << 1;
        QTest::newRow("other key") << QByteArray("[Options]\nShow Tips=0\n") << 1;
    }
    void settingNamesIgnoreCase() {
        QFETCH(QByteArray, file);
        QFETCH(int, expected);
        writeSettingsFile(file);
        QCOMPARE(showTipsAtStartup(), expected);
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"

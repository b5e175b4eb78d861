#pragma once
// A private per-user settings store for a test (Qt Core only), written as a user would write
// the file by hand.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace kavex::testkit {

class SettingsStore {
public:
    // Points the settings store at a temporary directory; call from initTestCase.
    void install() {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }

    QString path() const {
        const QString program = QCoreApplication::applicationName();
        return m_dir.filePath(program + u'/' + program + QStringLiteral(".conf"));
    }

    // The one setting's line in its section; no line at all: no setting.
    void writeSetting(const QByteArray& line) { writeFile("[Options]\n" + line + "\n"); }
    void writeFile(const QByteArray& contents) {
        QVERIFY(QDir().mkpath(QFileInfo(path()).path()));
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        QVERIFY(file.flush());
        // The settings store notices a change by size and time; make the time differ.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_writes),
                                 QFileDevice::FileModificationTime));
    }

private:
    QTemporaryDir m_dir;
    int m_writes = 0;
};

} // namespace kavex::testkit

// Every text of every window fits its label's design box in the font it is drawn with,
// and every font the designs name is really installed.

#include "gui/shell/design.h"
#include "gui/shell/hoverhelp.h"
#include "testkit.h"
#include "textfit.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

using namespace kavex;
using namespace kavex::testkit;

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void designFacesAreInstalled_data() {
        QTest::addColumn<QString>("face");
        for (const char* face : {"MS Sans Serif", "Arial", "Garamond", "Revue TL"})
            QTest::newRow(face) << QString::fromLatin1(face);
    }
    void designFacesAreInstalled() {
        QFETCH(QString, face);
        const QFont font = designFont(face, 8.25);
        QCOMPARE(QFontInfo(font).family(), concreteFamily(face));
        QCOMPARE(QFontInfo(font).pixelSize(), 11);
    }

    void russianGlyphsExist() {
        for (const char* face : {"MS Sans Serif", "Arial", "Garamond"}) {
            QFontMetrics metrics(designFont(QString::fromLatin1(face), 12));
            for (QChar c : QStringLiteral("АБВЁЖЩЪЯабвёжщъя"))
                QVERIFY2(metrics.inFontUcs4(c.unicode()), face);
        }
    }

    void everyTextFits_data() {
        QTest::addColumn<QString>("form");
        const auto forms = freshForms();
        for (const QString& name : forms->names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyTextFits() {
        QFETCH(QString, form);
        const auto forms = freshForms();
        for (const TextInBox& item : textsOf(*forms, form)) {
            QVERIFY2(!item.text.trimmed().isEmpty(),
                     qPrintable(item.where() + QStringLiteral(": empty text")));
            QVERIFY2(QFontInfo(item.label->font()).exactMatch() ||
                         QFontInfo(item.label->font()).family() == item.label->font().family(),
                     qPrintable(item.where() + QStringLiteral(": font not installed")));
            QVERIFY2(fits(item),
                     qPrintable(item.where() + QStringLiteral(" does not fit: ") + item.text));
        }
        forms->end();
        settle();
    }
};

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"

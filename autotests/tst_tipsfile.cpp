// The jokes file reader: how bytes become jokes, and which paths count as a readable file.

#include "core/jokelist.h"
#include "core/tipsfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kavex;

namespace {
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TipsFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // Names that exist but are no ordinary files, for the "missing" table.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("directory")));
        // Opening a FIFO for reading would wait for a writer that never comes.
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0644), 0);
        QVERIFY(QFile::link(path("fifo"), path("fifo-link")));
        QVERIFY(QFile::link(path("nowhere"), path("dangling")));
        QVERIFY(writeFile(path(".hidden"), "one\r\n"));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(path("socket"));
        QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
        qstrcpy(address.sun_path, socketPath.constData());
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }

    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("CR") << QByteArray("one\rtwo\r") << QStringList{"one", "two"};
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("LF alone is no ending")
            << QByteArray("one\ntwo\nthree\n") << QStringList{"one\ntwo\nthree\n"};
        QTest::newRow("LF before CR stays in its line")
            << QByteArray("one\n\rtwo") << QStringList{"one\n", "two"};
        QTest::newRow("CR then CR LF")
            << QByteArray("one\r\r\ntwo") << QStringList{"one", "", "two"};
        QTest::newRow("empty lines")
            << QByteArray("one\r\n\r\n\r\ntwo\r\n") << QStringList{"one", "", "", "two"};
        QTest::newRow("only an ending") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("no final ending") << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
        QTest::newRow("one line, no ending") << QByteArray("one") << QStringList{"one"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("spaces kept") << QByteArray("  one \r\n") << QStringList{"  one "};
        QTest::newRow("Windows-1251 joke") << QByteArray("\xc0 \xf2\xfb \x97 \xab\xe4\xe0\xbb\r\n")
                                           << QStringList{QStringLiteral("А ты — «да»")};
        QTest::newRow("UTF-8 after its mark")
            << QByteArray("\xef\xbb\xbf") + QStringLiteral("Привет, «мир»\r\nёж").toUtf8()
            << QStringList{QStringLiteral("Привет, «мир»"), QStringLiteral("ёж")};
        QTest::newRow("UTF-8 mark alone") << QByteArray("\xef\xbb\xbf") << QStringList();
        QTest::newRow("UTF-8 without a mark is read as Windows-1251")
            << QStringLiteral("По").toUtf8()
            << QStringList{QString::fromUtf16(u"\u0420\u045f\u0420\u0455")};
        QTest::newRow("mark not at the start is Windows-1251")
            << QByteArray("a\xef\xbb\xbf") << QStringList{QStringLiteral("aп»ї")};
    }
    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tips);
        QCOMPARE(decodeTips(bytes), tips);
    }

    void everyWindows1251LetterDecodes() {
        // The Cyrillic letters of the code page and the punctuation jokes use, with their
        // code points from the published Windows-1251 table.
        QList<std::pair<uchar, char16_t>> table = {
            {0x80, u'Ђ'}, {0x81, u'Ѓ'}, {0x83, u'ѓ'}, {0x8a, u'Љ'}, {0x8c, u'Њ'}, {0x8d, u'Ќ'},
            {0x8e, u'Ћ'}, {0x8f, u'Џ'}, {0x90, u'ђ'}, {0x9a, u'љ'}, {0x9c, u'њ'}, {0x9d, u'ќ'},
            {0x9e, u'ћ'}, {0x9f, u'џ'}, {0xa1, u'Ў'}, {0xa2, u'ў'}, {0xa3, u'Ј'}, {0xa5, u'Ґ'},
            {0xa8, u'Ё'}, {0xaa, u'Є'}, {0xaf, u'Ї'}, {0xb2, u'І'}, {0xb3, u'і'}, {0xb4, u'ґ'},
            {0xb8, u'ё'}, {0xba, u'є'}, {0xbc, u'ј'}, {0xbd, u'Ѕ'}, {0xbe, u'ѕ'}, {0xbf, u'ї'},
            {0x85, u'…'}, {0x93, u'“'}, {0x94, u'”'}, {0x96, u'–'}, {0x97, u'—'}, {0xab, u'«'},
            {0xbb, u'»'}, {0xb9, u'№'}, {0x88, u'€'}};
        for (int i = 0; i < 64; ++i) // А..я in alphabet order
            table.append({uchar(0xc0 + i), char16_t(0x0410 + i)});
        QByteArray bytes;
        QString expected;
        for (const auto& [byte, letter] : table) {
            bytes.append(char(byte));
            expected.append(QChar(letter));
        }
        QCOMPARE(decodeTips(bytes), QStringList{expected});
    }

    void everyByteDecodesAsTheCodePage() {
        // Every byte but CR in one line, against Qt's own (ICU) converter.
        QStringDecoder reference("windows-1251");
        if (!reference.isValid())
            QSKIP("no Windows-1251 converter in this Qt to compare with");
        QByteArray bytes;
        for (int byte = 0; byte < 256; ++byte)
            if (byte != '\r')
                bytes.append(char(byte));
        QCOMPARE(decodeTips(bytes), QStringList{reference(bytes)});
    }

    // Jokes are found by counting line ends in blocks of the text and decoded one at a time;
    // the lines must be those of the plain, whole-text reading for any mix of endings, across
    // and at the edges of the blocks. Seeded random files over the bytes that matter.
    void randomFilesAgreeWithPlainSplitting() {
        QRandomGenerator random(21);
        const QByteArray alphabet("\r\r\n\nab \xc0\xff");
        const QByteArray utf8Letters[] = {"\r",       "\n",           "a",
                                          "\xd0\x96", "\xe2\x80\x94", "\xf0\x9f\x98\x80",
                                          "\xd0",     "\xef\xbb\xbf"};
        for (int round = 0; round < 600; ++round) {
            const bool utf8 = round % 3 == 2;
            const int length = int(random.bounded(round < 300 ? 200 : 10000));
            QByteArray bytes = utf8 ? QByteArray("\xef\xbb\xbf") : QByteArray();
            // Long runs of one byte too: whole blocks of line ends, of text, of CR LF.
            const bool runs = round % 5 == 0;
            while (bytes.size() < length) {
                const QByteArray piece =
                    utf8 ? utf8Letters[random.bounded(8)]
                         : QByteArray(1, alphabet[int(random.bounded(alphabet.size()))]);
                bytes += runs ? piece.repeated(int(random.bounded(1, 100))) : piece;
            }
            QString text = utf8 ? QStringDecoder(QStringDecoder::Utf8)(bytes.sliced(3))
                                : QString::fromLatin1(bytes);
            if (!utf8) // the two letters of the code page above Latin-1's
                text.replace(QChar(0xc0), u'А').replace(QChar(0xff), u'я');
            QStringList expected = text.split(u'\r');
            for (qsizetype i = 1; i < expected.size(); ++i)
                if (expected[i].startsWith(u'\n'))
                    expected[i].remove(0, 1);
            if (expected.last().isEmpty())
                expected.removeLast();

            const TipsText tips(bytes);
            const auto where = [&](qsizetype i) {
                return QStringLiteral("round %1, joke %2 of %3")
                    .arg(round)
                    .arg(i)
                    .arg(expected.size())
                    .toUtf8();
            };
            if (tips.size() != expected.size() || tips.toList() != expected)
                QFAIL(where(tips.size()).constData());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                const qsizetype cut = random.bounded(4);
                if (tips.at(i) != expected[i] || tips.at(i, cut) != expected[i].left(cut))
                    QFAIL(where(i).constData());
            }
        }
    }

    // The viewer's list: every reading's lines, the same bytes kept once. Each content's lines
    // come as many times over as it was read, the contents in the order first read.
    void jokeListKeepsEveryReadingOnce() {
        const QByteArray a = QByteArray("first\r\nsecond\r\nthird\r\n").repeated(3000);
        const QByteArray b = "\xc4\xe0\rnet";
        const QStringList aTips = decodeTips(a), bTips = decodeTips(b);
        JokeList list;
        list.append(TipsText(a));
        const qint64 oneReading = list.bytesHeld();
        QVERIFY(oneReading >= a.size());
        list.append(TipsText(a)); // read again: counted, not kept again
        QCOMPARE(list.bytesHeld(), oneReading);
        list.append(TipsText(QByteArray()));
        list.append(TipsText(b));
        list.append(TipsText(a)); // after another file: shares what the first reading keeps
        QVERIFY2(list.bytesHeld() < oneReading + 4096,
                 qPrintable(QString::number(list.bytesHeld())));

        const QStringList all = aTips + aTips + aTips + bTips;
        QCOMPARE(list.size(), all.size());
        QCOMPARE(list.toList(), all);
        for (qint64 i :
             {qint64(0), qint64(aTips.size() - 1), qint64(aTips.size()), qint64(3 * aTips.size()),
              qint64(3 * aTips.size() - 1), qint64(all.size() - 1)})
            QCOMPARE(list.at(i), all[i]);
        QCOMPARE(list.at(3 * aTips.size(), 1), QStringLiteral("Д"));
        QVERIFY(list.contains(QStringLiteral("net")) && list.contains(QStringLiteral("third")));
        QVERIFY(!list.contains(QStringLiteral("thir")));
    }

    // Openings that alternate between two files add nothing to the list's memory once each
    // file has been read: a reading of bytes read before only counts them once more, wherever
    // it comes, and every line stays in the list as often as it was read.
    void alternatingReadingsAddNoMemory() {
        const QByteArray a = "one\rtwo\r", b = "three";
        JokeList list;
        list.append(TipsText(a));
        list.append(TipsText(b));
        const qint64 held = list.bytesHeld();
        constexpr int readings = 100000;
        for (int i = 0; i < readings; ++i) // each a reading of its own, as each opening makes
            list.append(TipsText(QByteArray(i % 2 ? a : b)));
        QVERIFY2(list.bytesHeld() == held,
                 qPrintable(QStringLiteral("%1 bytes, after %2").arg(list.bytesHeld()).arg(held)));
        const qint64 ofEach = 1 + readings / 2;
        QCOMPARE(list.size(), 3 * ofEach);
        const QStringList all = list.toList();
        for (const char* joke : {"one", "two", "three"})
            QCOMPARE(all.count(QLatin1String(joke)), ofEach);
    }

    // A file read again: unchanged, it is the reading kept before (its bytes shared, not
    // read into a copy); changed anywhere, even past the first chunk the reader compares, it
    // is read as it now is.
    void readingAgain_data() {
        QTest::addColumn<qsizetype>("changeAt"); // -1: unchanged
        QTest::newRow("unchanged") << qsizetype(-1);
        QTest::newRow("first byte") << qsizetype(0);
        QTest::newRow("past the first chunk") << qsizetype(700 * 1000);
        QTest::newRow("last byte") << qsizetype(-2);
    }
    void readingAgain() {
        QFETCH(qsizetype, changeAt);
        const QByteArray before = QByteArray("\xc0\xe1\xe2\r\n").repeated(200 * 1000) + "end";
        QVERIFY(writeFile(path("again.txt"), before));
        JokeList known;
        known.append(readTipsFile(path("again.txt")).tips);
        QByteArray now = before;
        if (changeAt != -1)
            now[changeAt == -2 ? now.size() - 1 : changeAt] = 'x';
        QVERIFY(writeFile(path("again.txt"), now));
        const TipsFile file = readTipsFile(path("again.txt"), &known);
        QCOMPARE(file.status, TipsFile::Status::Loaded);
        QCOMPARE(file.tips.bytes(), QByteArrayView(now));
        QCOMPARE(file.tips.bytes().data() == known.readingOfSize(before.size())->bytes().data(),
                 changeAt == -1);
        QCOMPARE(file.tips.toList(), decodeTips(now));
    }

    void regularFiles() {
        QVERIFY(writeFile(path("jokes.txt"), "one\r\n\xc4\xe0\r\n"));
        const TipsFile file = readTipsFile(path("jokes.txt"));
        QCOMPARE(file.status, TipsFile::Status::Loaded);
        QCOMPARE(file.tips.toList(), (QStringList{"one", QStringLiteral("Да")}));
        QCOMPARE(file.reason, TipsFile::Reason::None);

        QVERIFY(writeFile(path("empty.txt"), {}));
        const TipsFile empty = readTipsFile(path("empty.txt"));
        QCOMPARE(empty.status, TipsFile::Status::Loaded);
        QVERIFY(empty.tips.isEmpty());

        // A link to an ordinary file is followed.
        QVERIFY(QFile::link(path("jokes.txt"), path("link.txt")));
        QCOMPARE(readTipsFile(path("link.txt")).tips.toList(), file.tips.toList());
    }

    void missing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing there") << "absent.txt";
        QTest::newRow("empty path") << "";
        QTest::newRow("directory") << "directory";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "fifo-link";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("socket") << "socket";
        QTest::newRow("device") << "/dev/null";
        QTest::newRow("hidden file") << ".hidden";
    }
    void missing() {
        QFETCH(QString, name);
        const QString where = name.isEmpty() || name.startsWith(u'/') ? name : dir.filePath(name);
        const TipsFile file = readTipsFile(where);
        QCOMPARE(file.status, TipsFile::Status::Missing);
        QVERIFY(file.tips.isEmpty());
    }

    void unreadableWithoutPermission() {
        QVERIFY(writeFile(path("secret.txt"), "one\r\n"));
        QVERIFY(QFile::setPermissions(path("secret.txt"), QFileDevice::WriteOwner));
        // The superuser reads whatever the permissions say; then there is nothing to test.
        if (::access(QFile::encodeName(path("secret.txt")).constData(), R_OK) == 0)
            QSKIP("the file is readable despite mode 0200 (running as root)");
        const TipsFile file = readTipsFile(path("secret.txt"));
        QCOMPARE(file.status, TipsFile::Status::Unreadable);
        QVERIFY(file.tips.isEmpty());
        QCOMPARE(file.reason, TipsFile::Reason::NoAccess);
    }

    void unreadableOnReadError() {
        // An ordinary file whose reading fails with EIO whoever reads it: this process's
        // memory, from address 0, which is never mapped.
        if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile())
            QSKIP("no /proc/self/mem here");
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path("memory")));
        const TipsFile file = readTipsFile(path("memory"));
        QCOMPARE(file.status, TipsFile::Status::Unreadable);
        QVERIFY(file.tips.isEmpty());
        QCOMPARE(file.reason, TipsFile::Reason::ReadError);
        QVERIFY(!file.detail.isEmpty()); // the system's own words
    }

    void sizeLimit() {
        // Sparse files: they take no room on disk.
        QFile big(path("big.txt"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(tipsFileLimit + 1));
        big.close();
        const TipsFile tooBig = readTipsFile(big.fileName());
        QCOMPARE(tooBig.status, TipsFile::Status::Unreadable);
        QVERIFY(tooBig.tips.isEmpty());
        QCOMPARE(tooBig.reason, TipsFile::Reason::TooBig);

        QVERIFY(big.resize(tipsFileLimit));
        const TipsFile atLimit = readTipsFile(big.fileName());
        QCOMPARE(atLimit.status, TipsFile::Status::Loaded);
        QCOMPARE(atLimit.tips.size(), 1);
        QCOMPARE(atLimit.tips.at(0).size(), tipsFileLimit);
    }

    // Which file the viewer reads: the user's own, in their data directory, when it is an
    // ordinary file; else the one beside the program.
    void whichFile_data() {
        QTest::addColumn<QByteArray>("dataHome"); // XDG_DATA_HOME; "-" leaves it unset
        QTest::addColumn<QString>("own");         // what is at <dataHome>/kavex/TIPOFDAY.TXT
        QTest::addColumn<QString>("expected");    // "own", "home" (~/.local/share) or "program"
        QTest::newRow("own file") << QByteArray("data") << "file"
                                  << "own";
        QTest::newRow("own file, a link to one") << QByteArray("data") << "link"
                                                 << "own";
        QTest::newRow("no own file") << QByteArray("data") << ""
                                     << "program";
        QTest::newRow("a directory of that name") << QByteArray("data") << "directory"
                                                  << "program";
        QTest::newRow("a dangling link") << QByteArray("data") << "dangling"
                                         << "program";
        QTest::newRow("a FIFO") << QByteArray("data") << "fifo"
                                << "program";
        QTest::newRow("XDG_DATA_HOME unset") << QByteArray("-") << "file"
                                             << "home";
        QTest::newRow("XDG_DATA_HOME empty") << QByteArray("") << "file"
                                             << "home";
        // Relative to the working directory, where an own file waits: still ignored.
        QTest::newRow("XDG_DATA_HOME relative") << QByteArray("rel") << "file"
                                                << "home";
    }
    void whichFile() {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, own);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir top(root.path());
        const QString program = top.filePath(QStringLiteral("program"));
        const QString home = top.filePath(QStringLiteral("home"));
        QVERIFY(top.mkpath(QStringLiteral("program")));
        QVERIFY(writeFile(program + QStringLiteral("/TIPOFDAY.TXT"), "program\r\n"));
        // ~/.local/share holds an own file too: it counts only when XDG_DATA_HOME is unusable.
        QVERIFY(top.mkpath(QStringLiteral("home/.local/share/kavex")));
        QVERIFY(writeFile(home + QStringLiteral("/.local/share/kavex/TIPOFDAY.TXT"), "home\r\n"));

        const QString base = dataHome == "rel" ? top.filePath(QStringLiteral("rel"))
                             : dataHome == "-" || dataHome.isEmpty() ? QString()
                                                                     : top.filePath(dataHome);
        if (!base.isEmpty()) {
            QVERIFY(QDir().mkpath(base + QStringLiteral("/kavex")));
            const QString at = base + QStringLiteral("/kavex/TIPOFDAY.TXT");
            const QString target = top.filePath(QStringLiteral("elsewhere.txt"));
            if (own == u"file")
                QVERIFY(writeFile(at, "own\r\n"));
            else if (own == u"link")
                QVERIFY(writeFile(target, "own\r\n") && QFile::link(target, at));
            else if (own == u"directory")
                QVERIFY(QDir().mkdir(at));
            else if (own == u"dangling")
                QVERIFY(QFile::link(target, at));
            else if (own == u"fifo")
                QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
        }

        const QByteArray savedHome = qgetenv("HOME");
        const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
        const QString savedCwd = QDir::currentPath();
        auto restore = qScopeGuard([&] {
            qputenv("HOME", savedHome);
            if (hadDataHome)
                qputenv("XDG_DATA_HOME", savedDataHome);
            else
                qunsetenv("XDG_DATA_HOME");
            QDir::setCurrent(savedCwd);
        });
        qputenv("HOME", QFile::encodeName(home));
        if (dataHome == "-")
            qunsetenv("XDG_DATA_HOME");
        else if (dataHome == "rel")
            qputenv("XDG_DATA_HOME", "rel");
        else
            qputenv("XDG_DATA_HOME", QFile::encodeName(base));
        QVERIFY(QDir::setCurrent(root.path()));

        const QString chosen = tipsFilePath(program);
        const QString want = expected == u"own" ? base + QStringLiteral("/kavex/TIPOFDAY.TXT")
                             : expected == u"home"
                                 ? home + QStringLiteral("/.local/share/kavex/TIPOFDAY.TXT")
                                 : program + QStringLiteral("/TIPOFDAY.TXT");
        QCOMPARE(QDir::cleanPath(chosen), QDir::cleanPath(want));
        const TipsFile file = readTipsFile(chosen);
        QCOMPARE(file.status, TipsFile::Status::Loaded);
        QCOMPARE(file.tips.toList(), QStringList{expected == u"program" ? "program"
                                                 : expected == u"home"  ? "home"
                                                                        : "own"});
    }
};

QTEST_GUILESS_MAIN(TipsFileTest)
#include "tst_tipsfile.moc"

#include "core/tipsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace kavex {

namespace {
// Windows-1251 from 0x80 to 0xBF (0x98 is unassigned and kept as the control U+0098); from
// 0xC0 to 0xFF it is the Russian alphabet in order, А..я = U+0410..U+044F, and below 0x80 it
// is ASCII.
constexpr char16_t cp1251From80[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t fromCp1251(uchar c) {
    if (c < 0x80)
        return c;
    return c < 0xC0 ? cp1251From80[c - 0x80] : char16_t(c + 0x350);
}

// The code page is fixed and small, so it is decoded here by table: a general converter
// (ICU behind QStringDecoder) is several times slower and costs a megabyte of memory to load.
QString fromCp1251(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = fromCp1251(in[i]);
    return text;
}

// Hands each line of the text to line(): lines end at CR or CR LF; a line feed on its own is
// part of the line; a last line without an ending counts, an ending at the very end starts
// no further line.
template <class Text, class Line> void forEachLine(Text text, Line line) {
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype cr = text.indexOf('\r', start);
        if (cr < 0) {
            line(text.sliced(start));
            return;
        }
        line(text.sliced(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
}

TipsFile missing() {
    return {.status = TipsFile::Status::Missing};
}
TipsFile unreadable(TipsFile::Reason reason, const QString& detail = {}) {
    return {.status = TipsFile::Status::Unreadable, .reason = reason, .detail = detail};
}
} // namespace

QStringList decodeTips(QByteArrayView bytes) {
    // A byte-order mark cannot start a Windows-1251 text worth reading (it would be "п»ї"),
    // so after one the file is UTF-8: decoded whole, then split.
    static constexpr char utf8Mark[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(utf8Mark, 3))) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes.sliced(3));
        QStringList lines;
        forEachLine(QStringView(text), [&](QStringView line) { lines.append(line.toString()); });
        return lines;
    }
    // One byte is one character, so each line is decoded straight from its bytes.
    QStringList lines;
    forEachLine(bytes, [&](QByteArrayView line) { lines.append(fromCp1251(line)); });
    return lines;
}

TipsFile readTipsFile(const QString& path) {
    if (path.isEmpty())
        return missing();
    // Only an ordinary file counts (a link to one is followed). A directory, pipe, socket or
    // device of that name is as good as absent and is never opened, so nothing can block.
    const QFileInfo info(path);
    if (!info.isFile() || info.isHidden())
        return missing();

    QFile file;
#ifdef Q_OS_UNIX
    // The name may have been swapped for a pipe since the check: O_NONBLOCK keeps open() from
    // waiting for a writer, and fstat() tells what was really opened.
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            return missing();
        if (code == EACCES || code == EPERM)
            return unreadable(TipsFile::Reason::NoAccess);
        return unreadable(TipsFile::Reason::OpenError, qt_error_string(code));
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return missing();
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable(TipsFile::Reason::OpenError, file.errorString());
    }
#else
    file.setFileName(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (file.error() == QFileDevice::PermissionsError)
            return unreadable(TipsFile::Reason::NoAccess);
        return unreadable(TipsFile::Reason::OpenError, file.errorString());
    }
#endif

    // Read in chunks up to the limit, whatever size the file claims: it may be growing, or,
    // like files under /proc, claim none at all.
    if (file.size() > tipsFileLimit)
        return unreadable(TipsFile::Reason::TooBig);
    // Each chunk is read straight into its place; room for the claimed size and one chunk
    // more means a file that keeps its size is read without moving a byte.
    constexpr qsizetype chunk = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()) + chunk);
    for (;;) {
        const qsizetype have = bytes.size();
        bytes.resize(have + chunk);
        const qint64 got = file.read(bytes.data() + have, chunk);
        if (got < 0)
            return unreadable(TipsFile::Reason::ReadError, file.errorString());
        bytes.resize(have + qsizetype(got));
        if (got == 0)
            break;
        if (bytes.size() > tipsFileLimit)
            return unreadable(TipsFile::Reason::TooBig);
    }
    return {.status = TipsFile::Status::Loaded, .tips = decodeTips(bytes)};
}

QString tipsFilePath(const QString& programDirectory) {
    const QString name = u"TIPOFDAY.TXT"_s;
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Qt passes a relative XDG_DATA_HOME on; the XDG base directory rules say to ignore it.
    if (QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + u"/.local/share"_s;
    const QString own = QDir(dataHome).filePath(u"kavex/"_s + name);
    if (QFileInfo(own).isFile())
        return own;
    return QDir(programDirectory).filePath(name);
}

} // namespace kavex

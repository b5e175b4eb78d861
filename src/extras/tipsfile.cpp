#include "extras/tipsfile.h"

#include "shell/content.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kavex {

namespace {
QString reason(const char* key) {
    return FormText(QStringLiteral("frmpric")).in(QStringLiteral("reasons"), QLatin1String(key));
}

QString withDetail(const char* key, const QString& detail) {
    return detail.isEmpty() ? reason(key) : QStringLiteral("%1 (%2)").arg(reason(key), detail);
}

QString decodeText(QByteArrayView bytes) {
    // A byte-order mark cannot start a Windows-1251 text worth reading (it would be "п»ї"),
    // so after one the file is UTF-8.
    static constexpr char utf8Mark[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(utf8Mark, 3))) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8(bytes.sliced(3));
    }
    QStringDecoder cp1251("windows-1251");
    if (!cp1251.isValid()) {
        // Named code pages come from ICU; a Qt built without it can only guess.
        qWarning("kavex: no Windows-1251 decoder, reading the jokes file in the locale's code");
        cp1251 = QStringDecoder(QStringDecoder::System);
    }
    return cp1251(bytes);
}

// Lines end at CR or CR LF; a line feed on its own is part of the line.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

TipsFile missing() {
    return {TipsFile::Status::Missing, {}, {}};
}
TipsFile unreadable(const QString& why) {
    return {TipsFile::Status::Unreadable, {}, why};
}
TipsFile tooBig() {
    return unreadable(reason("tooBig").arg(tipsFileLimit / (1024 * 1024)));
}
} // namespace

QStringList decodeTips(QByteArrayView bytes) {
    return splitLines(decodeText(bytes));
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
            return unreadable(reason("noAccess"));
        return unreadable(withDetail("openError", qt_error_string(code)));
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return missing();
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable(withDetail("openError", file.errorString()));
    }
#else
    file.setFileName(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (file.error() == QFileDevice::PermissionsError)
            return unreadable(reason("noAccess"));
        return unreadable(withDetail("openError", file.errorString()));
    }
#endif

    // Read in chunks up to the limit, whatever size the file claims: it may be growing, or,
    // like files under /proc, claim none at all.
    if (file.size() > tipsFileLimit)
        return tooBig();
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()));
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return unreadable(withDetail("readError", file.errorString()));
        if (got == 0)
            break;
        if (bytes.size() + got > tipsFileLimit)
            return tooBig();
        bytes.append(chunk.constData(), qsizetype(got));
    }
    return {TipsFile::Status::Loaded, decodeTips(bytes), {}};
}

} // namespace kavex

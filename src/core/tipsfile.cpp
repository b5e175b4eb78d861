#include "core/tipsfile.h"
#include "core/jokelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// How many CRs there are among the n bytes at p.
qsizetype countCrs(const char* p, qsizetype n) {
    qsizetype count = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, each lane counting its matches down from zero; at most 255
    // vectors before the lanes are summed, so no lane wraps.
    const __m128i cr = _mm_set1_epi8('\r');
    while (n >= 16) {
        const qsizetype vectors = std::min<qsizetype>(n / 16, 255);
        __m128i lanes = _mm_setzero_si128();
        for (qsizetype v = 0; v < vectors; ++v, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, cr));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
        n -= vectors * 16;
    }
#endif
    return count + std::count(p, p + n, '\r');
}

// Where the line after the CR at cr starts: past the CR and a line feed right after it.
qsizetype afterEnding(const char* data, qsizetype size, qsizetype cr) {
    const qsizetype next = cr + 1;
    return next < size && data[next] == '\n' ? next + 1 : next;
}

TipsFile missing() {
    return {.status = TipsFile::Status::Missing};
}
TipsFile unreadable(TipsFile::Reason reason, const QString& detail = {}) {
    return {.status = TipsFile::Status::Unreadable, .reason = reason, .detail = detail};
}
} // namespace

TipsText::TipsText(QByteArray bytes) {
    *this = Indexer().take(std::move(bytes));
}

// The index is the number of CRs before each block of the text: counting is all the work,
// and a whole file of line ends is indexed as fast as one of long lines.
void TipsText::Indexer::count(QByteArrayView bytes, bool toTheEnd) {
    while (m_counted < bytes.size() && (toTheEnd || bytes.size() - m_counted >= blockBytes)) {
        const qsizetype n = std::min(blockBytes, bytes.size() - m_counted);
        m_crsBefore.append(m_crs);
        m_crs += countCrs(bytes.data() + m_counted, n);
        m_counted += n;
    }
}

void TipsText::Indexer::add(QByteArrayView bytes) {
    count(bytes, false);
}

TipsText TipsText::Indexer::take(QByteArray bytes) {
    count(bytes, true);
    TipsText text;
    text.m_bytes = std::move(bytes);
    text.m_crsBefore = std::exchange(m_crsBefore, {});
    text.finish(std::exchange(m_crs, 0));
    m_counted = 0;
    return text;
}

void TipsText::finish(qsizetype crs) {
    // A byte-order mark cannot start a Windows-1251 text worth reading (it would be "п»ї"),
    // so after one the file is UTF-8. A CR byte is a CR in either, so lines are found the
    // same way.
    static constexpr char utf8Mark[] = "\xEF\xBB\xBF";
    m_utf8 = m_bytes.startsWith(QByteArrayView(utf8Mark, 3));
    m_begin = m_utf8 ? 3 : 0;

    const char* data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    qsizetype lastCr = -1;
    if (crs > 0) {
        const qsizetype block = blockOfCr(crs);
        lastCr = std::min((block + 1) * blockBytes, size) - 1;
        while (data[lastCr] != '\r')
            --lastCr;
    }
    // A last line without an ending counts; an ending at the very end starts no further line.
    const qsizetype lastStart = lastCr < 0 ? m_begin : afterEnding(data, size, lastCr);
    m_count = crs + (lastStart < size ? 1 : 0);
    // In UTF-8 such a last line may still come to nothing: a sequence cut short by the end
    // of the file (or, as the first line, a second mark) is no text, as in the whole text.
    if (m_utf8 && lastStart < size && size - lastStart <= 6 &&
        decode(crs, lastStart, size, -1).isEmpty())
        --m_count;
}

qsizetype TipsText::endOfLine(qsizetype start) const {
    const void* cr = std::memchr(m_bytes.constData() + start, '\r', size_t(m_bytes.size() - start));
    return cr ? static_cast<const char*>(cr) - m_bytes.constData() : m_bytes.size();
}

qsizetype TipsText::blockOfCr(qsizetype n) const {
    // The last block with fewer CRs before it than n.
    return std::lower_bound(m_crsBefore.cbegin(), m_crsBefore.cend(), n) - m_crsBefore.cbegin() - 1;
}

QString TipsText::at(qsizetype i, qsizetype maxLength) const {
    Q_ASSERT(i >= 0 && i < m_count);
    const char* data = m_bytes.constData();
    qsizetype start = m_begin;
    if (i > 0) {
        // Line i starts after the i-th CR: found in its block, by counting from the block's
        // start.
        const qsizetype block = blockOfCr(i);
        qsizetype cr = block * blockBytes;
        for (qsizetype left = i - m_crsBefore[block];; ++cr)
            if (data[cr] == '\r' && --left == 0)
                break;
        start = afterEnding(data, m_bytes.size(), cr);
    }
    return decode(i, start, endOfLine(start), maxLength);
}

QString TipsText::decode(qsizetype i, qsizetype start, qsizetype end, qsizetype maxLength) const {
    const QByteArrayView line(m_bytes.constData() + start, end - start);
    if (!m_utf8)
        return fromCp1251(maxLength >= 0 ? line.first(std::min(maxLength, line.size())) : line);

    // Decoded as the whole text would be: a CR ends any sequence cut short before it, so the
    // line with its CR decodes to what the text holds there. Only the first line may begin
    // with a mark to skip (one right after the file's own); later ones keep it as text.
    QStringDecoder utf8(QStringDecoder::Utf8, i == 0 ? QStringConverter::Flag::Default
                                                     : QStringConverter::Flag::ConvertInitialBom);
    // Four bytes make at least one character, so that many bytes are enough for maxLength.
    if (maxLength >= 0 && line.size() > 4 * maxLength + 8) {
        QString text = utf8(line.first(4 * maxLength + 8));
        text.truncate(maxLength);
        return text;
    }
    const bool ended = end < m_bytes.size();
    QString text = utf8(QByteArrayView(line.data(), line.size() + (ended ? 1 : 0)));
    if (ended && text.endsWith(u'\r'))
        text.chop(1);
    if (maxLength >= 0)
        text.truncate(maxLength);
    return text;
}

QStringList TipsText::toList() const {
    QStringList lines;
    lines.reserve(m_count);
    qsizetype start = m_begin;
    for (qsizetype i = 0; i < m_count; ++i) {
        const qsizetype end = endOfLine(start);
        lines.append(decode(i, start, end, -1));
        start = afterEnding(m_bytes.constData(), m_bytes.size(), end);
    }
    return lines;
}

bool TipsText::sameBytes(const TipsText& other) const {
    return m_bytes.size() == other.m_bytes.size() &&
           (m_bytes.constData() == other.m_bytes.constData() || m_bytes == other.m_bytes);
}

qsizetype TipsText::bytesHeld() const {
    return m_bytes.capacity() + m_crsBefore.capacity() * qsizetype(sizeof(qsizetype));
}

QStringList decodeTips(QByteArrayView bytes) {
    return TipsText(bytes.toByteArray()).toList();
}

TipsFile readTipsFile(const QString& path, const JokeList* known) {
    if (path.isEmpty())
        return missing();
    // Only an ordinary file counts (a link to one is followed). A directory, pipe, socket or
    // device of that name is as good as absent and is never opened, so nothing can block.
    const QFileInfo info(path);
    if (!info.isFile() || info.isHidden())
        return missing();

    QFile file;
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

    // Read in chunks up to the limit, whatever size the file claims: it may be growing, or,
    // like files under /proc, claim none at all.
    if (file.size() > tipsFileLimit)
        return unreadable(TipsFile::Reason::TooBig);
    constexpr qsizetype chunk = 256 * 1024;
    QByteArray bytes;
    // A file read before is most often read again unchanged: while it matches a reading of
    // its size, it is read through one small buffer and compared, and if it matches to the
    // end, that reading is the result. Nothing is allocated or indexed again, and no freed
    // copy of the file is left in the allocator's hands.
    if (const TipsText* same = known ? known->readingOfSize(qsizetype(file.size())) : nullptr) {
        const QByteArrayView before = same->bytes();
        QByteArray buffer(chunk, Qt::Uninitialized);
        qsizetype matched = 0;
        for (;;) {
            const qint64 got = file.read(buffer.data(), chunk);
            if (got < 0)
                return unreadable(TipsFile::Reason::ReadError, file.errorString());
            if (got == 0 && matched == before.size())
                return {.status = TipsFile::Status::Loaded, .tips = *same};
            if (got > 0 && matched + got <= before.size() &&
                std::memcmp(before.data() + matched, buffer.constData(), size_t(got)) == 0) {
                matched += got;
                continue;
            }
            // Another text (or a shorter one): it is read on from here as any new file.
            bytes.reserve(std::max(qsizetype(file.size()), matched + qsizetype(got)) + chunk);
            bytes.append(before.first(matched));
            bytes.append(buffer.constData(), qsizetype(got));
            break;
        }
    } else {
        // Room for the claimed size and one chunk more means a file that keeps its size is
        // read straight into its place without moving a byte.
        bytes.reserve(qsizetype(file.size()) + chunk);
    }
    TipsText::Indexer index;
    while (bytes.size() <= tipsFileLimit) {
        const qsizetype have = bytes.size();
        bytes.resize(have + chunk);
        const qint64 got = file.read(bytes.data() + have, chunk);
        if (got < 0)
            return unreadable(TipsFile::Reason::ReadError, file.errorString());
        bytes.resize(have + qsizetype(got));
        if (got == 0)
            return {.status = TipsFile::Status::Loaded, .tips = index.take(std::move(bytes))};
        index.add(bytes);
    }
    return unreadable(TipsFile::Reason::TooBig);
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

#pragma once
// The jokes file: plain text beside the program, one joke per line. Reading it is kept apart
// from the viewer window so that it can be checked (and fed odd bytes) on its own.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavex {

class JokeList;

// One reading of a jokes file: the file's bytes as read, and an index of its lines. A joke is
// decoded only when asked for, so a reading takes little more memory than the file itself
// and is indexed about as fast as it is read. Copies share the bytes.
//
// Windows-1251 (UTF-8 after a UTF-8 mark); lines end at CR or CR LF. A line feed alone stays
// inside its joke; a last line without an ending counts; an empty line is an empty joke; an
// empty file has none.
class TipsText {
public:
    TipsText() = default;
    explicit TipsText(QByteArray bytes);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Joke i (0 <= i < size()), decoded; with maxLength >= 0 at most that many characters of
    // it, and no more of the line is decoded than they need.
    QString at(qsizetype i, qsizetype maxLength = -1) const;
    QStringList toList() const;

    // The same bytes (so the same jokes).
    bool sameBytes(const TipsText& other) const;
    QByteArrayView bytes() const { return m_bytes; }
    // Heap memory the reading holds, for the memory checks.
    qsizetype bytesHeld() const;

    // Indexes bytes as they come, so that a file read in chunks is counted while each chunk
    // is still in the cache.
    class Indexer {
    public:
        // bytes: all read so far; the whole blocks not yet counted are counted.
        void add(QByteArrayView bytes);
        // The reading of bytes (all of them, as given to add() so far, and more if any).
        TipsText take(QByteArray bytes);

    private:
        void count(QByteArrayView bytes, bool toTheEnd);
        QList<qsizetype> m_crsBefore;
        qsizetype m_crs = 0;
        qsizetype m_counted = 0;
    };

private:
    void finish(qsizetype crs);                 // the count of lines, once the index is built
    qsizetype endOfLine(qsizetype start) const; // where the line from start ends (its CR)
    QString decode(qsizetype i, qsizetype start, qsizetype end, qsizetype maxLength) const;

    qsizetype blockOfCr(qsizetype n) const; // the block that holds the n-th CR (from 1)

    // For every block of blockBytes bytes, the number of CRs before it; a line
    // is found by counting within one block. (16 MiB take 8192 entries.)
    static constexpr qsizetype blockBytes = 2048;

    QByteArray m_bytes;
    qsizetype m_begin = 0; // after a UTF-8 mark, 3
    bool m_utf8 = false;
    qsizetype m_count = 0;
    QList<qsizetype> m_crsBefore;
};

// Every joke of a jokes file's bytes, decoded (see TipsText).
QStringList decodeTips(QByteArrayView bytes);

struct TipsFile {
    enum class Status {
        Loaded,    // tips holds the file's lines
        Missing,   // no ordinary file at the path (nothing there, a directory, a pipe, ...)
        Unreadable // an ordinary file that could not be read; reason says why
    };
    // Why an ordinary file could not be read; the viewer puts it into words.
    enum class Reason { None, NoAccess, OpenError, ReadError, TooBig };
    Status status = Status::Missing;
    TipsText tips{};
    Reason reason = Reason::None;
    QString detail{}; // the system's own message for OpenError and ReadError, if it gave one
};

// The largest file read; a bigger one is reported as unreadable rather than filling memory.
inline constexpr qint64 tipsFileLimit = 16 * 1024 * 1024;

// Never blocks on a FIFO, never throws. A file that holds the bytes of a reading in known
// gives that reading back, sharing its bytes and lines, without a copy.
TipsFile readTipsFile(const QString& path, const JokeList* known = nullptr);

// Which jokes file the viewer reads: the user's own kavex/TIPOFDAY.TXT in their data directory
// ($XDG_DATA_HOME, else ~/.local/share) when it is an ordinary file, else the TIPOFDAY.TXT in
// programDirectory (the installed one is a link to the system-wide /etc/kavex/TIPOFDAY.TXT).
QString tipsFilePath(const QString& programDirectory);

} // namespace kavex

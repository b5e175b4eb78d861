#pragma once
// The jokes file: plain text beside the program, one joke per line. Reading it is kept apart
// from the viewer window so that it can be checked (and fed odd bytes) on its own.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace kavex {

// Bytes of a jokes file to its jokes: Windows-1251 (UTF-8 after a UTF-8 mark), lines end at CR
// or CR LF. A line feed alone stays inside its joke; a last line without an ending counts; an
// empty line is an empty joke; an empty file has none.
QStringList decodeTips(QByteArrayView bytes);

struct TipsFile {
    enum class Status {
        Loaded,    // tips holds every line of the file
        Missing,   // no ordinary file at the path (nothing there, a directory, a pipe, ...)
        Unreadable // an ordinary file that could not be read; reason says why
    };
    // Why an ordinary file could not be read; the viewer puts it into words.
    enum class Reason { None, NoAccess, OpenError, ReadError, TooBig };
    Status status;
    QStringList tips;
    Reason reason = Reason::None;
    QString detail; // the system's own message for OpenError and ReadError, if it gave one
};

// The largest file read; a bigger one is reported as unreadable rather than filling memory.
inline constexpr qint64 tipsFileLimit = 16 * 1024 * 1024;

TipsFile readTipsFile(const QString& path); // never blocks on a FIFO, never throws

// Which jokes file the viewer reads: the user's own kavex/TIPOFDAY.TXT in their data directory
// ($XDG_DATA_HOME, else ~/.local/share) when it is an ordinary file, else the TIPOFDAY.TXT in
// programDirectory (the installed one is a link to the system-wide /etc/kavex/TIPOFDAY.TXT).
QString tipsFilePath(const QString& programDirectory);

} // namespace kavex

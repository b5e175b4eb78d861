// libFuzzer target for the jokes file decoder: any bytes in, a list of jokes out. The list
// must be what Qt's own converters make of the same bytes, cut into lines the slow, plain
// way: the decoder's own Windows-1251 table and line splitting have to agree with them for
// every byte, offset and length.

#include "core/tipsfile.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char* what, qsizetype line) {
    std::fprintf(stderr, "fuzz_tips: %s (joke %lld)\n", what, static_cast<long long>(line));
    std::abort();
}

// Lines end at CR or CR LF; a line feed alone stays in its line; a last line without an
// ending counts, an empty remainder does not.
QStringList plainLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            line.append(text[i]);
            continue;
        }
        lines.append(line);
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString reference(QByteArrayView bytes) {
    static constexpr char utf8Mark[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(utf8Mark, 3))) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8(bytes.sliced(3));
    }
    QStringDecoder cp1251("windows-1251");
    if (!cp1251.isValid()) {
        std::fprintf(stderr, "fuzz_tips: Qt has no Windows-1251 converter to compare with\n");
        std::abort();
    }
    return cp1251(bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const QStringList tips = kavex::decodeTips(bytes);
    const QStringList expected = plainLines(reference(bytes));
    if (tips.size() != expected.size())
        fail("wrong number of jokes", tips.size());
    for (qsizetype i = 0; i < tips.size(); ++i) {
        if (tips[i].contains(u'\r'))
            fail("a carriage return inside a joke", i);
        if (tips[i] != expected[i])
            fail("a joke differs from Qt's decoding", i);
    }
    return 0;
}

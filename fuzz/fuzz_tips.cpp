// libFuzzer target for the jokes file decoder: any bytes in, a list of jokes out, and the
// list must agree with the bytes it came from.

#include "extras/tipsfile.h"

#include <QByteArrayView>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_tips: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const QStringList tips = kavex::decodeTips(bytes);

    qsizetype characters = 0;
    for (const QString& tip : tips) {
        if (tip.contains(u'\r'))
            fail("a carriage return inside a joke");
        characters += tip.size();
    }

    static constexpr char utf8Mark[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(QByteArrayView(utf8Mark, 3)))
        return 0; // UTF-8 text: characters and bytes no longer correspond one to one

    // Windows-1251 gives one character for every byte. Every CR ends a line, and the LF of a
    // CR LF goes with it; everything else is in some joke, and a non-empty text that does not
    // end in a line ending has one more joke than it has line endings.
    qsizetype endings = 0, endingBytes = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            continue;
        ++endings;
        ++endingBytes;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++endingBytes;
            ++i;
        }
    }
    if (characters != bytes.size() - endingBytes)
        fail("characters lost or invented");
    const qsizetype tail = bytes.size() > 0 && !bytes.endsWith('\r') && !bytes.endsWith("\r\n");
    if (tips.size() != endings + tail)
        fail("wrong number of jokes");
    return 0;
}

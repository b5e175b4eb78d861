// Jokes file throughput: reading and decoding TIPOFDAY.TXT (kavex::readTipsFile) against
// simply reading the same file into memory, on a large generated file (Google Benchmark).
//
//   kavex-tipsbench [SAMPLE_TIPOFDAY.TXT] [benchmark options]
//
// The file is the sample jokes file repeated to just under the viewer's size limit: Russian
// text in Windows-1251 with CR LF line ends, as the viewer reads it.
#include "core/tipsfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString bigFile;
qint64 bigFileSize = 0;
qsizetype bigFileLines = 0;

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ReadIntoMemory(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes = readAll(bigFile);
        benchmark::DoNotOptimize(bytes.data());
        if (bytes.size() != bigFileSize)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * bigFileSize);
}

void ReadTipsFile(benchmark::State& state) {
    for (auto _ : state) {
        const kavex::TipsFile tips = kavex::readTipsFile(bigFile);
        benchmark::DoNotOptimize(tips.tips.constData());
        if (tips.status != kavex::TipsFile::Status::Loaded || tips.tips.size() != bigFileLines)
            state.SkipWithError("the file did not read as expected");
    }
    state.SetBytesProcessed(state.iterations() * bigFileSize);
}

void DecodeTips(benchmark::State& state) {
    const QByteArray bytes = readAll(bigFile);
    for (auto _ : state) {
        const QStringList tips = kavex::decodeTips(bytes);
        benchmark::DoNotOptimize(tips.constData());
    }
    state.SetBytesProcessed(state.iterations() * bigFileSize);
}

// For scale: the same lines made into QStrings by Qt's fastest widening (Latin-1), with no
// code page at all. What it costs is the floor for any reader that returns a QStringList.
void Latin1Lines(benchmark::State& state) {
    const QByteArray bytes = readAll(bigFile);
    for (auto _ : state) {
        QStringList lines;
        qsizetype start = 0;
        for (qsizetype cr; (cr = bytes.indexOf('\r', start)) >= 0; start = cr + 2)
            lines.append(QString::fromLatin1(bytes.sliced(start, cr - start)));
        benchmark::DoNotOptimize(lines.constData());
    }
    state.SetBytesProcessed(state.iterations() * bigFileSize);
}

BENCHMARK(ReadIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadTipsFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeTips)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Latin1Lines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString sample = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + "/TIPOFDAY.TXT";
    QByteArray jokes = readAll(sample);
    if (jokes.isEmpty()) {
        fprintf(stderr, "kavex-tipsbench: no sample jokes file at %s\n", qPrintable(sample));
        return 1;
    }
    if (!jokes.endsWith("\r\n"))
        jokes += "\r\n";
    QByteArray content;
    content.reserve(kavex::tipsFileLimit);
    while (content.size() + jokes.size() <= kavex::tipsFileLimit - 1024)
        content += jokes;

    QTemporaryDir directory;
    bigFile = directory.filePath("TIPOFDAY.TXT");
    QFile out(bigFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) {
        fprintf(stderr, "kavex-tipsbench: cannot write %s\n", qPrintable(bigFile));
        return 1;
    }
    out.close();
    bigFileSize = content.size();
    bigFileLines = content.count("\r\n");
    printf("jokes file: %.1f MB, %lld lines\n", static_cast<double>(bigFileSize) / 1e6,
           static_cast<long long>(bigFileLines));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

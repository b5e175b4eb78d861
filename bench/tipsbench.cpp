// Jokes file throughput and the first joke (Google Benchmark), on two files just under the
// viewer's size limit:
//   jokes      the sample jokes file repeated: Russian text in Windows-1251, CR LF line ends;
//   line-ends  nothing but line ends (CR), then one joke: some 16.7 million empty jokes.
//
//   kavex-tipsbench --make-files DIR [SAMPLE_TIPOFDAY.TXT]
//       writes DIR/jokes/kavex/TIPOFDAY.TXT and DIR/line-ends/kavex/TIPOFDAY.TXT (each a
//       data directory as XDG_DATA_HOME names one, for kavex-tour jokes) and ends.
//   kavex-tipsbench [SAMPLE_TIPOFDAY.TXT] [benchmark options]
//       times, for each file: reading it into memory alone (QFile::readAll), reading and
//       indexing it as the viewer does (readTipsFile), and reading, indexing and decoding
//       the joke to show (readTipsFile, JokeList::append, JokeList::at).
#include "core/jokelist.h"
#include "core/tipsfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qsizetype longestShown = 4096; // as the viewer asks for

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct Case {
    const char* name;
    QByteArray content;
    QString path;
    qsizetype lines = 0;
};

QList<Case> makeCases(const QString& samplePath) {
    QByteArray jokes = readAll(samplePath);
    if (jokes.isEmpty())
        return {};
    if (!jokes.endsWith("\r\n"))
        jokes += "\r\n";
    QByteArray repeated;
    repeated.reserve(kavex::tipsFileLimit);
    while (repeated.size() + jokes.size() <= kavex::tipsFileLimit - 1024)
        repeated += jokes;
    const QByteArray oneJoke = jokes.left(jokes.indexOf("\r\n") + 2);
    const QByteArray lineEnds =
        QByteArray(kavex::tipsFileLimit - 64 - oneJoke.size(), '\r') + oneJoke;
    return {{"jokes", repeated, {}, repeated.count("\r\n")},
            {"line-ends", lineEnds, {}, lineEnds.count('\r')}};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return QDir().mkpath(QFileInfo(path).path()) && out.open(QIODevice::WriteOnly) &&
           out.write(bytes) == bytes.size();
}

void readIntoMemory(benchmark::State& state, const Case* c) {
    for (auto _ : state) {
        QByteArray bytes = readAll(c->path);
        benchmark::DoNotOptimize(bytes.data());
        if (bytes.size() != c->content.size())
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * c->content.size());
}

void readTipsFile(benchmark::State& state, const Case* c) {
    for (auto _ : state) {
        const kavex::TipsFile tips = kavex::readTipsFile(c->path);
        benchmark::DoNotOptimize(&tips);
        if (tips.status != kavex::TipsFile::Status::Loaded || tips.tips.size() != c->lines)
            state.SkipWithError("the file did not read as expected");
    }
    state.SetBytesProcessed(state.iterations() * c->content.size());
}

void firstJoke(benchmark::State& state, const Case* c) {
    QRandomGenerator random(1);
    for (auto _ : state) {
        kavex::JokeList list;
        list.append(kavex::readTipsFile(c->path).tips);
        const QString joke = list.at(random.bounded(list.size()), longestShown);
        benchmark::DoNotOptimize(joke.constData());
        if (list.size() != c->lines)
            state.SkipWithError("the file did not read as expected");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString defaultSample = QCoreApplication::applicationDirPath() + "/TIPOFDAY.TXT";
    if (argc > 2 && qstrcmp(argv[1], "--make-files") == 0) {
        const QDir to(QString::fromLocal8Bit(argv[2]));
        for (const Case& c : makeCases(argc > 3 ? QString::fromLocal8Bit(argv[3]) : defaultSample))
            if (!writeFile(to.filePath(QLatin1String(c.name) + "/kavex/TIPOFDAY.TXT"), c.content))
                return 1;
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const QString sample = argc > 1 ? QString::fromLocal8Bit(argv[1]) : defaultSample;
    QList<Case> cases = makeCases(sample);
    if (cases.isEmpty()) {
        fprintf(stderr, "kavex-tipsbench: no sample jokes file at %s\n", qPrintable(sample));
        return 1;
    }
    QTemporaryDir directory;
    for (Case& c : cases) {
        c.path = directory.filePath(QLatin1String(c.name) + ".txt");
        if (!writeFile(c.path, c.content)) {
            fprintf(stderr, "kavex-tipsbench: cannot write %s\n", qPrintable(c.path));
            return 1;
        }
        printf("%s file: %.1f MB, %lld lines\n", c.name,
               static_cast<double>(c.content.size()) / 1e6, static_cast<long long>(c.lines));
        const std::string suffix = std::string("/") + c.name;
        for (auto [name, run] :
             {std::pair{"ReadIntoMemory", &readIntoMemory},
              std::pair{"ReadTipsFile", &readTipsFile}, std::pair{"FirstJoke", &firstJoke}})
            benchmark::RegisterBenchmark((name + suffix).c_str(), run, &c)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

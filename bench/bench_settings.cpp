/*
 * Times the main window's close-time write and start-time read of a settings file padded to 10 MiB
 * with foreign sections, beside a floor that only reads the file and replaces it atomically.
 * BigSettings writes that file once per benchmark into its own temporary folder. Each benchmark
 * runs with one section and with 200,000, so the cost of many sections shows apart from the cost
 * of the bytes. Throughput is reported as the original file's size per iteration.
 */
#include "app/settings_keys.h"
#include "platform/atomic_write.h"
#include "platform/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// A settings file of about `bytes` of foreign keys in `sections` sections, with
// the main window's sections at the end.
QByteArray bigFile(qsizetype bytes, int sections) {
    QByteArray content;
    content.reserve(bytes + 4096);
    // Each section grows by keys until it passes perSection bytes; at 10 MiB over 200,000 sections
    // that is 52 bytes, and since a key line is 37 bytes each section gets two.
    const qsizetype perSection = bytes / sections;
    for (int s = 0; s < sections; ++s) {
        content += "[Foreign " + QByteArray::number(s) + "]\n";
        const qsizetype end = content.size() + perSection;
        for (int k = 0; content.size() < end; ++k)
            content += "Key" + QByteArray::number(k) + "=some value of a foreign program\n";
    }
    // The program's own sections come last, so their keys sit after all the foreign bytes.
    content += "[Lumivant]\nTop=10\nLeft=10\n[Exchange Rate]\nRate=7.5\n";
    return content;
}

// The keys the main window writes at close, in one batch.
void writeCloseKeys(const QString& path) {
    // The writes are chained on one batch and finished by commit at the end of the chain.
    SettingsBatch batch(path);
    writeWindowKeys(batch, MainKeys::Window, QRect(20, 30, 800, 600), false)
        .write(MainKeys::ToolBar, true)
        .write(MainKeys::MessageBar, true)
        .write(MainKeys::PrintSummary, 1)
        .write(MainKeys::SortScreen, false)
        .write(MainKeys::SortPrinter, false)
        .write(MainKeys::SortPrimary, 2)
        .write(MainKeys::SortPrimaryOrder, 0)
        .write(MainKeys::SortSecondary, 3)
        .write(MainKeys::SortSecondaryOrder, 1)
        .write(PriceListKeys::Show, false)
        .write(SummaryKeys::Show, true)
        .write(ParcelListKeys::Show, true)
        .write(ExchangeKeys::Rate, 7.35f)
        .write(ExchangeKeys::Symbol, QStringLiteral("ZAR"))
        .write(ExchangeKeys::Conversion, 0)
        .write(MainKeys::PriceFileDir, QStringLiteral("/home/ann/Lumv Data"))
        .write(MainKeys::ParcelFileDir, QStringLiteral("/home/ann/Lumv Data"))
        .commit();
}

struct BigSettings {
    // The generated content is kept after writing, so the benchmarks can report bytes processed
    // from its size.
    explicit BigSettings(int sections) : content(bigFile(10 * 1024 * 1024, sections)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath("lumivant.ini");
    QByteArray content;
};

// Closing the main window: one read, one parse, one replace.
void BM_CloseMainWindow(benchmark::State& state) {
    BigSettings settings(static_cast<int>(state.range(0)));
    for (auto _ : state)
        writeCloseKeys(settings.path);
    state.SetBytesProcessed(state.iterations() * settings.content.size());
}
BENCHMARK(BM_CloseMainWindow)->Arg(1)->Arg(200000)->Unit(benchmark::kMillisecond);

// Starting: the main window opens the file and reads its keys.
void BM_OpenAndRead(benchmark::State& state) {
    BigSettings settings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new SettingsFile each iteration puts the opening of the file inside every timed
        // iteration, not only the three reads.
        const SettingsFile file(settings.path);
        benchmark::DoNotOptimize(file.read(MainKeys::Window.Top));
        benchmark::DoNotOptimize(file.read(ExchangeKeys::Rate));
        benchmark::DoNotOptimize(file.read(MainKeys::SortSecondaryOrder));
    }
    state.SetBytesProcessed(state.iterations() * settings.content.size());
}
BENCHMARK(BM_OpenAndRead)->Arg(1)->Arg(200000)->Unit(benchmark::kMillisecond);

// The floor: one read and one atomic replace of the same bytes.
void BM_ReadAndReplaceFloor(benchmark::State& state) {
    BigSettings settings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile file(settings.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray content = file.readAll();
        file.close();
        // The floor writes back the unchanged bytes, so it does the same read and replace without
        // any parsing or key changes.
        writeFileAtomically(settings.path, content);
    }
    state.SetBytesProcessed(state.iterations() * settings.content.size());
}
BENCHMARK(BM_ReadAndReplaceFloor)->Arg(1)->Arg(200000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

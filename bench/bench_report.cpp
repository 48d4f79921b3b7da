// Prints parcels of growing size to PDF files: the report should grow linearly.
#include "app/report.h"
#include "bench_parcels.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

// Grade lists and the filled parcel are built once outside the timed loop, so each iteration times
// only the printing of the whole report.
void BM_PrintReportToPdf(benchmark::State& state) {
    BuildGradeLists();
    const TPrice& price = benchPrice();
    TParcel parcel(benchPrice(), benchDefaults);
    fill(parcel, state.range(0));
    QTemporaryDir folder;
    TParcelReport::Options options;
    options.PrintSummary = 2;
    for (auto _ : state) {
        // A new printer each iteration, so every print starts its own PDF at the same path in the
        // temporary folder.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("report.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        TParcelReport(parcel, price, options).Print(printer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintReportToPdf)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set before QApplication is constructed, because the platform
    // plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

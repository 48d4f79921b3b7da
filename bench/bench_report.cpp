// Prints parcels of growing size to PDF files: the report should grow linearly.
#include "app/report.h"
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

void fill(TParcel& parcel, int64_t lines) {
    std::mt19937 random(7);
    parcel.New();
    parcel.SetParcelWeight(1000);
    for (int64_t i = 0; i < lines; ++i) {
        TParcelStone s;
        s.Stones = 1 + static_cast<int32_t>(random() % 5);
        s.AvgWeight = 2.0f + static_cast<float>(random() % 2000) / 100.0f;
        s.Weight = s.AvgWeight * static_cast<float>(s.Stones);
        s.Detail = true;
        s.Colour = static_cast<int16_t>(random() % 11);
        s.Purity = static_cast<int16_t>(random() % 12);
        s.Shape = static_cast<int16_t>(random() % 5);
        s.PricePerCt = static_cast<float>(random() % 5000);
        parcel.AddLine(s);
    }
}

void BM_PrintReportToPdf(benchmark::State& state) {
    BuildGradeLists();
    TPrice price;
    TParcel parcel;
    fill(parcel, state.range(0));
    QTemporaryDir folder;
    TParcelReport::Options options;
    options.PrintSummary = 2;
    for (auto _ : state) {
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

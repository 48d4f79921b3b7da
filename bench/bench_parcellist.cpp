// The Parcel List window offscreen: its redraw from the parcel and one repaint of
// the rows in view, at 1,000, 10,000 and 100,000 lines, the redraw also at 1,000,000. Each figure
// is printed with its floor, to be read against the CPU column: UpdateForm beside twice the time to
// load the same parcel from its file, the repaint beside three times the repaint at
// 1,000 lines.
#include "app/main_state.h"
#include "app/parcellist.h"
#include "bench_parcels.h"
#include "model/grades.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>

namespace {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The least CPU time of a few runs, in milliseconds: the machine may be busy with
// other work, which the CPU time of this thread does not count.
double bestOf(const std::function<void()>& work, int runs = 5) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        work();
        best = std::min(best, threadCpuMs() - start);
    }
    return best;
}

// A parcel loaded from its file, in an open Parcel List sorted by two keys.
struct OpenList {
    explicit OpenList(int64_t lines) {
        BuildGradeLists();
        const std::string name = benchFile(lines);
        {
            TParcel saved(benchPrice(), benchDefaults);
            fill(saved, lines);
            saved.SaveToFile(name);
        }
        loadMs = bestOf([&] { parcel.LoadFromFile(name); });
        std::filesystem::remove(name);
        parcel.SetSortOrder(sfColour, soAscending, sfWeight, soDescending);
        state.SortScreen = true;
        area.resize(1000, 800);
        area.show();
        window = new TfrmParcelList(parcel, state,
                                    {folder.filePath("lumivant.ini"), nullptr, nullptr, {}}, &area);
        window->subWindow()->setGeometry(0, 0, 900, 760);
        window->subWindow()->show();
        grid = window->findChild<QTableView*>("grdParcel");
        QCoreApplication::processEvents();
    }
    void repaint() const { benchmark::DoNotOptimize(grid->viewport()->grab()); }
    double repaintMs() const {
        return bestOf([this] { repaint(); }, 20);
    }

    QTemporaryDir folder;
    TParcel parcel{benchPrice(), benchDefaults};
    MainWindowState state;
    QMdiArea area;
    TfrmParcelList* window = nullptr;
    QTableView* grid = nullptr;
    double loadMs = 0;
};

void BM_ParcelListUpdateForm(benchmark::State& state) {
    OpenList list(state.range(0));
    int32_t primary = sfColour;
    for (auto _ : state) {
        // New keys each time, so every redraw sorts again.
        state.PauseTiming();
        primary = primary == sfColour ? sfPurity : sfColour;
        list.parcel.SetSortOrder(primary, soAscending, sfWeight, soDescending);
        state.ResumeTiming();
        list.window->UpdateForm();
    }
    state.counters["load_ms"] = list.loadMs;
    state.counters["floor_ms"] = 2 * list.loadMs;
}

void BM_ParcelListRepaint(benchmark::State& state) {
    const double floorMs = 3 * OpenList(1'000).repaintMs();
    OpenList list(state.range(0));
    list.window->UpdateForm();
    for (auto _ : state)
        list.repaint();
    state.counters["rows_in_view"] =
        list.grid->rowAt(list.grid->viewport()->height() - 1) - list.grid->rowAt(0) + 1;
    state.counters["floor_ms"] = floorMs;
}

constexpr int64_t sizes[] = {1'000, 10'000, 100'000};
} // namespace

BENCHMARK(BM_ParcelListUpdateForm)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParcelListRepaint)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

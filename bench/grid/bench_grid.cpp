// Painting and scrolling of a bound grid: the cost must follow the visible
// cells, not the table. Repaints of a fixed-size grid over 100 and 1,000,000
// records, and paging through the large one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QStyleFactory>

#include <cstdlib>
#include <map>
#include <memory>

#include "bench/desk.h"
#include "core/base/formats.h"
#include "core/tables/memo_table.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/form.h"

namespace {

using namespace tb;

std::unique_ptr<TMemoTableX> make_table(int n) {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("id", ftIntg, 0);
    t->addfield("name", ftChar, 40);
    t->addfield("price", ftPres, 0);
    t->addfield("day", ftDttm, 0);
    t->addfield("note", ftChar, 80);
    const tdatetime day0 = encode_date(2024, 1, 1);
    t->setcapacity(n);
    for (int i = 0; i < n; ++i) {
        TMemoRecdX* r = t->append();
        r->setint(0, i + 1);
        r->settext(1, "Покупатель " + std::to_string(i));
        r->setfloat(2, (i % 1000) * 12.75);
        r->setdttm(3, day0 + i % 3000);
        if (i % 7) r->settext(4, "примечание к записи");
        r->acceptchanges();
    }
    return t;
}

// A shown grid of 800 by 600 pixels over a table of n records.
struct bound_grid {
    explicit bound_grid(int n) : table(make_table(n)) {
        form.setName(QStringLiteral("V_Bench"));
        grid = new TMemoGridX(&form);
        grid->setObjectName(QStringLiteral("mg_main"));
        grid->Columns().add("id", "Код", 60, caRight);
        grid->Columns().add("name", "Имя", 160);
        grid->Columns().add("price", "Сумма", 90, caRight);
        grid->Columns().add("day", "Дата", 80, caCenter)->setDisplayFormat("dd.mm.yyyy");
        grid->Columns().add("note", "Примечание", 200);
        grid->setGeometry(0, 0, 800, 600);
        form.resize(800, 600);
        grid->settable(table.get());
        form.show();
        QApplication::processEvents();
        image = QImage(grid->viewport()->size(), QImage::Format_RGB32);
    }
    void paint() { grid->viewport()->render(&image); }

    std::unique_ptr<TMemoTableX> table;
    vcl::Form form;
    TMemoGridX* grid = nullptr;
    QImage image;
};

// Made on first use, freed before the application object goes.
std::map<int, std::unique_ptr<bound_grid>> grids;

bound_grid& grid_of(int n) {
    auto& g = grids[n];
    if (!g) g = std::make_unique<bound_grid>(n);
    return *g;
}

void BM_Repaint(benchmark::State& state) {
    bound_grid& g = grid_of(static_cast<int>(state.range(0)));
    g.grid->gofirst();
    for (auto _ : state) {
        g.paint();
        benchmark::DoNotOptimize(g.image.constBits());
    }
    state.counters["visible_rows"] = g.grid->VisibleRowCount();
}
BENCHMARK(BM_Repaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The same repaint with the view in the middle of the table.
void BM_RepaintMiddle(benchmark::State& state) {
    bound_grid& g = grid_of(static_cast<int>(state.range(0)));
    g.grid->movecell(-1, g.grid->recordrow(g.grid->rowcount() / 2));
    for (auto _ : state) {
        g.paint();
        benchmark::DoNotOptimize(g.image.constBits());
    }
    g.grid->gofirst();
}
BENCHMARK(BM_RepaintMiddle)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Page Down and a repaint, back to the top at the end of the table.
void BM_ScrollPage(benchmark::State& state) {
    bound_grid& g = grid_of(static_cast<int>(state.range(0)));
    g.grid->gofirst();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    for (auto _ : state) {
        if (g.grid->currentindex() >= g.grid->rowcount() - 1) g.grid->gofirst();
        QCoreApplication::sendEvent(g.grid, &down);
        g.paint();
        benchmark::DoNotOptimize(g.image.constBits());
    }
}
BENCHMARK(BM_ScrollPage)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// For reference: rebuilding the row list after the table changed, which is
// the one operation that grows with the table.
void BM_DataChanged(benchmark::State& state) {
    bound_grid& g = grid_of(static_cast<int>(state.range(0)));
    for (auto _ : state) g.grid->datachanged();
}
BENCHMARK(BM_DataChanged)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tbbench::run_window_benchmarks(argc, argv, [] { grids.clear(); });
}

#include "ui/grid/grid_aggregates.h"

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "ui/grid/memo_grid.h"

namespace tb {

double grid_aggregate(const t_grid& grid, const t_columnitem& item, int kind) {
    const int fi = item.fieldindex();
    if (fi < 0)
        raise_error(lang_russian ? "Колонка \"" + item.Caption() + "\" не связана с полем таблицы."
                                 : "The column \"" + item.Caption() + "\" has no field in the table.");
    double result = 0;
    int count = 0;
    for (int i = 0; i < grid.rowcount(); ++i) {
        const TMemoRecdX* r = grid.getrecord(i);
        if (!r || r->isnull(fi)) continue;
        const double v = r->getfloat(fi);
        if (count == 0 && kind != agSum) {
            result = v;
        } else {
            switch (kind) {
                case agSum:
                case agAverage: result += v; break;
                case agMinimum:
                    if (v < result) result = v;
                    break;
                case agMaximum:
                    if (v > result) result = v;
                    break;
                default: break;
            }
        }
        ++count;
    }
    if (kind == agSum) return result;
    if (count == 0)
        raise_error(lang_russian ? "В колонке \"" + item.Caption() + "\" нет значений."
                                 : "The column \"" + item.Caption() + "\" holds no values.");
    return kind == agAverage ? result / count : result;
}

}  // namespace tb

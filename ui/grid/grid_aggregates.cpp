#include "ui/grid/grid_aggregates.h"

#include <algorithm>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/text_utils.h"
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

std::vector<t_keyedsum> grid_sums_by(const t_grid& grid, const std::string& key_field, const std::string& label_field,
                                     const std::string& field) {
    std::vector<t_keyedsum> sums;
    for (int i = 0; i < grid.rowcount(); ++i) {
        const TMemoRecdX* r = grid.getrecord(i);
        if (!r) continue;
        const std::string key = r->gettextbyname(key_field);
        auto at = std::find_if(sums.begin(), sums.end(), [&](const t_keyedsum& s) { return s.key == key; });
        if (at == sums.end()) at = sums.insert(sums.end(), {key, r->gettextbyname(label_field), 0.0});
        if (!r->isnullbyname(field)) at->sum += r->getfloatbyname(field);
    }
    return sums;
}

std::string keyed_sums_text(const std::vector<t_keyedsum>& sums) {
    std::string text;
    for (const t_keyedsum& s : sums) {
        if (!text.empty()) text += "     ";
        text += format_money(s.sum) + " " + s.label;
    }
    return text;
}

}  // namespace tb

#pragma once
#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QTableView>

#include "tests/ui/controls/mouse_util.h"

// Clicking a day of the shown month of a calendar.
namespace calendar_util {

// The view's cell of that day of the shown month; an invalid index when the
// view shows no such cell.
inline QModelIndex day_cell(QCalendarWidget* cal, int day) {
    QTableView* view = cal->findChild<QTableView*>();
    if (!view) return {};
    QAbstractItemModel* m = view->model();
    // Days of the previous month come first in the grid: the first cell
    // holding 1 begins the shown month.
    bool in_month = false;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            bool ok = false;
            const int d = m->data(i, Qt::DisplayRole).toInt(&ok);
            if (!ok) continue;
            if (d == 1) in_month = !in_month ? true : false;
            if (in_month && d == day) return i;
        }
    return {};
}

inline bool click_day(QCalendarWidget* cal, int day) {
    QTableView* view = cal->findChild<QTableView*>();
    const QModelIndex i = day_cell(cal, day);
    if (!view || !i.isValid()) return false;
    mouse::click(view->viewport(), view->visualRect(i).center());
    return true;
}

}  // namespace calendar_util

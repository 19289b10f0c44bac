#include "app/main/mdi_arrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <vector>

namespace tb {

void cascade_child_windows(QMdiArea* area) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) windows.push_back(w);
    if (windows.empty()) return;
    const QRect r = area->viewport()->rect();
    const QStyle* style = windows.front()->style();
    const int step = std::max(8, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) +
                                     style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.front()));
    const int n = static_cast<int>(windows.size());
    const int width = std::max(r.width() - (n - 1) * step, r.width() * 2 / 3);
    const int height = std::max(r.height() - (n - 1) * step, r.height() * 2 / 3);
    // Past the room for full steps the windows start again at the corner.
    const int room = std::min(r.width() - width, r.height() - height) / step + 1;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[static_cast<std::size_t>(i)];
        w->showNormal();
        const int at = (i % room) * step;
        w->setGeometry(at, at, width, height);
        w->raise();
    }
    windows.back()->setFocus();
    area->setActiveSubWindow(windows.back());
}

void keep_children_maximized(QMdiArea* area) {
    struct state {
        QPointer<QMdiSubWindow> last;   // the child last active
        bool maximized = false;         // its state while it lived
    };
    auto shared = std::make_shared<state>();
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [shared](QMdiSubWindow* w) {
        // Null while the frame itself is inactive: the child stays the same.
        if (!w) return;
        // The child last active has gone (closed, or hidden on its way out).
        const bool gone = !shared->last || (shared->last != w && !shared->last->isVisible());
        if (gone && shared->maximized && !w->isMaximized()) w->showMaximized();
        if (shared->last != w && !w->property("tb_state_followed").toBool()) {
            w->setProperty("tb_state_followed", true);
            QObject::connect(w, &QMdiSubWindow::windowStateChanged, w,
                             [shared, w](Qt::WindowStates, Qt::WindowStates now) {
                                 if (shared->last == w) shared->maximized = now.testFlag(Qt::WindowMaximized);
                             });
        }
        shared->last = w;
        shared->maximized = w->isMaximized();
    });
}

}  // namespace tb

#include "journals/popup_items.h"

#include <QAction>
#include <QMenu>

#include "ui/vcl/application.h"

namespace tb {

void t_popupitems::start(QMenu* menu) {
    for (const QPointer<QAction>& a : items_) delete a.data();
    items_.clear();
    menu_ = menu;
    before_ = menu->actions().isEmpty() ? nullptr : menu->actions().front();
}

void t_popupitems::add(const char* text, bool enabled, QObject* context, std::function<void()> run) {
    auto* a = new QAction(QString::fromUtf8(text), menu_);
    if (!run)
        a->setSeparator(true);
    else
        QObject::connect(a, &QAction::triggered, context, [run] { vcl::guarded(run); });
    a->setEnabled(enabled);
    menu_->insertAction(before_, a);
    items_.emplace_back(a);
}

}  // namespace tb

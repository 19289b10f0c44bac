#pragma once
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QObject;

// A window's own items at the top of a grid's menu, which lives on between
// popups: the items of the previous popup go before the new ones come.
namespace tb {

class t_popupitems {
public:
    // Removes the items of the previous popup; new ones go before the
    // menu's first item as it is now.
    void start(QMenu* menu);
    // An item ("-" a separator) that runs the command guarded.
    void add(const char* text, bool enabled, QObject* context, std::function<void()> run);

private:
    QMenu* menu_ = nullptr;
    QAction* before_ = nullptr;
    std::vector<QPointer<QAction>> items_;
};

}  // namespace tb

#include "tests/support/layout_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cstring>

#include "tests/support/engine_root.h"

namespace tbtest {

namespace {

std::string name_of(const QWidget* w) {
    const QString n = w->objectName();
    return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

// Containers whose children stand where the window placed them.
bool designed_container(const QWidget* w) {
    const char* name = w->metaObject()->className();
    for (const char* c : {"QWidget", "QFrame", "QGroupBox"})
        if (std::strcmp(name, c) == 0) return true;
    return false;
}

int text_room(const QWidget* w, int& needed) {
    needed = 0;
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) return -1;
        if (label->textFormat() == Qt::PlainText && !label->text().contains(QLatin1Char('<'))) {
            needed = label->fontMetrics().horizontalAdvance(label->text());
        } else {
            needed = label->sizeHint().width();   // mark-up: its drawn size
        }
        return label->contentsRect().width();
    }
    if (auto* box = qobject_cast<const QCheckBox*>(w)) {
        if (box->text().isEmpty()) return -1;
        needed = box->sizeHint().width();
        return box->width();
    }
    if (auto* radio = qobject_cast<const QRadioButton*>(w)) {
        if (radio->text().isEmpty()) return -1;
        needed = radio->sizeHint().width();
        return radio->width();
    }
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty()) return -1;
        needed = button->fontMetrics().horizontalAdvance(button->text()) + 6;
        return button->width();
    }
    return -1;
}

void walk(QWidget* parent, QWidget* window, std::vector<std::string>& faults) {
    for (QObject* o : parent->children()) {
        if (!o->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() || !w->isVisibleTo(window)) continue;
        int needed = 0;
        const int room = text_room(w, needed);
        if (room >= 0 && needed > room)
            faults.push_back(name_of(w) + ": text needs " + std::to_string(needed) + " px, has " + std::to_string(room));
        if (designed_container(parent) && !parent->rect().contains(w->geometry()))
            faults.push_back(name_of(w) + ": reaches past " + name_of(parent));
        if (designed_container(w) || std::strcmp(w->metaObject()->className(), "QStackedWidget") == 0 ||
            std::strcmp(w->metaObject()->className(), "QTabWidget") == 0)
            walk(w, window, faults);
    }
}

}  // namespace

std::vector<std::string> cut_texts(QWidget* window) {
    std::vector<std::string> faults;
    if (window) walk(window, window, faults);
    return faults;
}

void save_picture(QWidget* widget, const std::string& name) {
    widget->grab().save(QString::fromStdString(engine_root::binary_dir() + name + ".png"));
}

}  // namespace tbtest

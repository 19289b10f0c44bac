#include "ui/vcl/align_layout.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace tb::vcl {

namespace {

const char* const kAlignProperty = "tbAlign";
const char* const kOrderProperty = "tbAlignOrder";

struct placed {
    QWidget* w;
    int order;
};

}  // namespace

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout() {
    for (QLayoutItem* item : items_) {
        if (QWidget* w = item->widget()) w->removeEventFilter(this);
        delete item;
    }
}

void AlignLayout::addItem(QLayoutItem* item) {
    if (!item) return;
    items_.push_back(item);
    if (QWidget* w = item->widget()) w->installEventFilter(this);
    invalidate();
}

int AlignLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* AlignLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    if (QWidget* w = item->widget()) w->removeEventFilter(this);
    return item;
}

QSize AlignLayout::sizeHint() const {
    int w = 0, h = 0;
    for (QLayoutItem* item : items_) {
        QWidget* c = item->widget();
        if (!c || c->isHidden()) continue;
        switch (align_of(c)) {
            case alTop:
            case alBottom: h += c->height(); break;
            case alLeft:
            case alRight: w += c->width(); break;
            default: break;
        }
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

QSize AlignLayout::minimumSize() const { return QSize(0, 0); }

void AlignLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    realign();
}

QRect AlignLayout::client_rect() const {
    const QWidget* parent = parentWidget();
    QRect r = parent ? parent->rect() : geometry();
    return r.marginsRemoved(contentsMargins());
}

void AlignLayout::realign() {
    if (disabled_ > 0 || aligning_) return;
    aligning_ = true;
    QRect free = client_rect();
    std::vector<placed> tops, bottoms, lefts, rights, clients;
    for (QLayoutItem* item : items_) {
        QWidget* w = item->widget();
        if (!w || w->isHidden()) continue;
        const placed p{w, w->property(kOrderProperty).toInt()};
        switch (align_of(w)) {
            case alTop: tops.push_back(p); break;
            case alBottom: bottoms.push_back(p); break;
            case alLeft: lefts.push_back(p); break;
            case alRight: rights.push_back(p); break;
            case alClient: clients.push_back(p); break;
            default: break;
        }
    }
    auto by = [](auto key) {
        return [key](const placed& a, const placed& b) {
            const int ka = key(a.w), kb = key(b.w);
            return ka != kb ? ka < kb : a.order < b.order;
        };
    };
    std::sort(tops.begin(), tops.end(), by([](QWidget* w) { return w->y(); }));
    std::sort(bottoms.begin(), bottoms.end(), by([](QWidget* w) { return -(w->y() + w->height()); }));
    std::sort(lefts.begin(), lefts.end(), by([](QWidget* w) { return w->x(); }));
    std::sort(rights.begin(), rights.end(), by([](QWidget* w) { return -(w->x() + w->width()); }));

    for (const placed& p : tops) {
        const int h = p.w->height();
        p.w->setGeometry(free.left(), free.top(), std::max(free.width(), 0), h);
        free.setTop(free.top() + h);
    }
    for (const placed& p : bottoms) {
        const int h = p.w->height();
        p.w->setGeometry(free.left(), free.bottom() + 1 - h, std::max(free.width(), 0), h);
        free.setBottom(free.bottom() - h);
    }
    for (const placed& p : lefts) {
        const int w = p.w->width();
        p.w->setGeometry(free.left(), free.top(), w, std::max(free.height(), 0));
        free.setLeft(free.left() + w);
    }
    for (const placed& p : rights) {
        const int w = p.w->width();
        p.w->setGeometry(free.right() + 1 - w, free.top(), w, std::max(free.height(), 0));
        free.setRight(free.right() - w);
    }
    for (const placed& p : clients)
        p.w->setGeometry(free.left(), free.top(), std::max(free.width(), 0), std::max(free.height(), 0));
    aligning_ = false;
}

void AlignLayout::disable_align() { ++disabled_; }

void AlignLayout::enable_align() {
    if (disabled_ > 0 && --disabled_ == 0) realign();
}

bool AlignLayout::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            // A control that changed its size or visibility moves its siblings.
            if (!aligning_ && watched->isWidgetType() && align_of(static_cast<QWidget*>(watched)) != alNone)
                realign();
            break;
        default: break;
    }
    return false;
}

void AlignLayout::add_widget_item(QWidget* w) {
    for (QLayoutItem* item : items_)
        if (item->widget() == w) return;
    static int order = 0;
    w->setProperty(kOrderProperty, ++order);
    addChildWidget(w);
    addItem(new QWidgetItem(w));
}

void AlignLayout::remove_widget(QWidget* w) { removeWidget(w); }

AlignLayout* align_layout(QWidget* parent) { return parent ? dynamic_cast<AlignLayout*>(parent->layout()) : nullptr; }

void set_align(QWidget* w, Align a) {
    if (!w) return;
    w->setProperty(kAlignProperty, static_cast<int>(a));
    QWidget* parent = w->parentWidget();
    if (!parent) return;
    AlignLayout* layout = align_layout(parent);
    if (!layout && a != alNone) {
        if (parent->layout()) return;   // a parent laid out otherwise keeps its layout
        layout = new AlignLayout(parent);
    }
    if (!layout) return;
    if (a == alNone)
        layout->remove_widget(w);
    else
        layout->add_widget_item(w);
    layout->realign();
}

Align align_of(const QWidget* w) {
    if (!w) return alNone;
    const QVariant v = w->property(kAlignProperty);
    return v.isValid() ? static_cast<Align>(v.toInt()) : alNone;
}

}  // namespace tb::vcl

#pragma once
#include <QLayout>
#include <QPointer>

#include <vector>

class QWidget;

// Placement of child controls by their alignment, as the desktop's class
// library does it: top, bottom, left and right controls keep their height
// (or width) and take the whole free width (or height) of the side they sit
// on, in the order of their positions (ties in the order they were aligned);
// the client control takes what is left. Controls without alignment stay
// where they are placed.
namespace tb::vcl {

enum Align { alNone, alTop, alBottom, alLeft, alRight, alClient };

class AlignLayout : public QLayout {
public:
    explicit AlignLayout(QWidget* parent);
    ~AlignLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Places the aligned controls again, now (unless aligning is disabled).
    void realign();
    // Aligning stops until as many enable_align calls came; the last one
    // realigns.
    void disable_align();
    void enable_align();
    bool align_disabled() const { return disabled_ > 0; }

    // The rectangle the aligned controls share: the parent's rectangle less
    // the layout's margins.
    QRect client_rect() const;

private:
    friend void set_align(QWidget*, Align);
    void add_widget_item(QWidget* w);
    void remove_widget(QWidget* w);

    std::vector<QLayoutItem*> items_;
    int disabled_ = 0;
    bool aligning_ = false;
};

// Sets the control's alignment and puts it under its parent's align layout
// (made when the parent has none). alNone leaves it where it is.
void set_align(QWidget* w, Align a);
Align align_of(const QWidget* w);
// The align layout of a widget, or null.
AlignLayout* align_layout(QWidget* parent);

}  // namespace tb::vcl

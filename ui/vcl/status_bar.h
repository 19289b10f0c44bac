#pragma once
#include <QString>
#include <QWidget>

#include <vector>

#include "ui/vcl/design_scale.h"

// A status bar of panels of fixed widths, painted by itself; the last panel
// always reaches the right edge, as the desktop's status bar does. A text
// wider than its panel ends in an ellipsis.
namespace tb::vcl {

class StatusBar : public QWidget, public scalable_control {
public:
    explicit StatusBar(QWidget* parent = nullptr);

    struct Panel {
        int width = 50;
        QString text;
    };

    int panel_count() const { return static_cast<int>(panels_.size()); }
    void add_panel(int width, const QString& text = QString());
    void set_panel_width(int index, int width);
    int panel_width(int index) const;
    void set_text(int index, const QString& text);
    QString text(int index) const;
    // The panel's rectangle in the bar (the last one stretched to the edge).
    QRect panel_rect(int index) const;

    QSize sizeHint() const override;
    // The designed panel widths scaled by the bar's font.
    void scale_design() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<Panel> panels_;
};

}  // namespace tb::vcl

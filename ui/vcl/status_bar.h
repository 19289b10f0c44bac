#pragma once
#include <QString>
#include <QWidget>

#include <vector>

// A status bar of panels of fixed widths, painted by itself; the last panel
// always reaches the right edge, as the desktop's status bar does.
namespace tb::vcl {

class StatusBar : public QWidget {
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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<Panel> panels_;
};

}  // namespace tb::vcl

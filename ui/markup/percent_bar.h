#pragma once
#include <QWidget>

#include <functional>

#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

// A percentage bar that the user can also set with the mouse.
namespace tb {

// Draws a bar in the rectangle (L, T, R, B; R and B are the last column and
// row): the bar colour up to percent, the background after it, an outline
// with cut corners in the button-shadow colour and, unless flags bit 0
// (flat) is set, an inner line in the background colour.
void draw_bar(vcl::Canvas& canvas, int L, int T, int R, int B, vcl::tcolor background, vcl::tcolor bar, int percent,
              unsigned flags);

class t_bar : public QWidget {
public:
    explicit t_bar(QWidget* parent = nullptr);

    int MaxValue() const { return max_; }
    int MinValue() const { return min_; }
    int Value() const { return value_; }
    int Percent() const;
    void setMaxValue(int v);
    void setMinValue(int v);
    void setValue(int v);
    void setPercent(int p);

    // The background: Color, or the parent's background with ParentColor.
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);
    bool ParentColor() const { return parent_color_; }
    void setParentColor(bool on);
    vcl::tcolor BarColor() const { return bar_color_; }
    void setBarColor(vcl::tcolor c);

    // Raised when the user sets the bar with the mouse.
    std::function<void(t_bar* sender)> OnChange;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void set_from_mouse(int x);

    int max_ = 100, min_ = 0, value_ = 0;
    vcl::tcolor color_ = vcl::clWhite;
    vcl::tcolor bar_color_ = vcl::clHighlight;
    bool parent_color_ = false;
};

class TPercentBar : public t_bar {
public:
    using t_bar::t_bar;
};

}  // namespace tb

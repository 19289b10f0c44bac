#pragma once
#include <QLabel>
#include <QString>

#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"

namespace tb::vcl {
class Canvas;
struct Rect;
}  // namespace tb::vcl

// The label whose caption is tag mark-up. It sizes itself as a label does
// and draws its caption with the tag renderer in the label's font.
namespace tb {

class TTagLabel : public QLabel {
public:
    explicit TTagLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    bool AutoSize() const { return autosize_; }
    void setAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);
    // The caption's starting colour.
    vcl::tcolor FontColor = vcl::clWindowText;

    // The size of the drawn mark-up, not of the caption's raw text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void draw(vcl::Canvas& canvas, vcl::Rect& r, bool measure_only) const;

    bool autosize_ = true;
    bool transparent_ = false;
    // Until a colour is set the label shows its parent's background.
    bool own_color_ = false;
    vcl::tcolor color_ = vcl::clBtnFace;
};

}  // namespace tb

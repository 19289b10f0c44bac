#pragma once
#include <QImage>
#include <QPushButton>

#include <functional>

// The own push button: themed, or flat with a raised frame (Ctl3D off); the
// caption aligned left, right or centred; an optional picture; and OnPush,
// which fires as soon as the button is pressed.
namespace tb {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TVirtualButton : public QPushButton {
public:
    explicit TVirtualButton(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a);
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    bool Ctl3D() const { return ctl3d_; }
    void setCtl3D(bool on);

    // Fires when the button is pressed (mouse or Space); while it runs the
    // button keeps its pushed look; afterwards it is released. A button with
    // OnPush is not clicked by that press.
    std::function<void(TVirtualButton* sender)> OnPush;
    bool pushing() const { return pushing_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void push();

    TAlignment alignment_ = taCenter;
    QImage picture_;
    bool ctl3d_ = true;
    bool pushing_ = false;
};

}  // namespace tb

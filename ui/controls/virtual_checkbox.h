#pragma once
#include <QCheckBox>

// The own check box: the system's under visual themes; otherwise drawn by
// itself, flat (Ctl3D off) with the program's check-box glyph.
namespace tb {

class TVirtualCheckbox : public QCheckBox {
public:
    explicit TVirtualCheckbox(QWidget* parent = nullptr);

    bool WordWrap() const { return word_wrap_; }
    void setWordWrap(bool on);
    bool Ctl3D() const { return ctl3d_; }
    void setCtl3D(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool word_wrap_ = false;
    bool ctl3d_ = true;
};

}  // namespace tb

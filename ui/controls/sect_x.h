#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include "ui/vcl/colors.h"

// A section header of a dialog page: the caption, an etched line from the
// caption to the right margin, and a picture below.
namespace tb {

class TSectX : public QWidget {
public:
    explicit TSectX(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& text);
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    int MarginLeft() const { return left_; }
    int MarginTop() const { return top_; }
    int MarginRight() const { return right_; }
    void setMarginLeft(int v);
    void setMarginTop(int v);
    void setMarginRight(int v);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);
    bool ShowAccelChar() const { return show_accel_; }
    void setShowAccelChar(bool on);
    // Auto size stays off whatever is written.
    bool AutoSize() const { return false; }
    void setAutoSize(bool) {}

    // The caption's rectangle as painted.
    QRect caption_rect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    QImage picture_;
    int left_ = 25, top_ = 10, right_ = 30;
    bool transparent_ = true;
    vcl::tcolor color_ = vcl::clBtnFace;
    bool show_accel_ = true;
};

}  // namespace tb

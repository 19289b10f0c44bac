#pragma once
#include <QLabel>
#include <QString>

#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"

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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool autosize_ = true;
    bool transparent_ = false;
    vcl::tcolor color_ = vcl::clBtnFace;
};

}  // namespace tb

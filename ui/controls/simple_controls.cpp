#include "ui/controls/simple_controls.h"

#include "ui/vcl/fonts.h"

namespace tb {

TInfoX::TInfoX(QWidget* parent) : vcl::StatusBar(parent) { setFont(vcl::default_control_font()); }

TLablX::TLablX(QWidget* parent) : QLabel(parent) {
    setFont(vcl::default_control_font());
    setTextFormat(Qt::PlainText);
}

TButnX::TButnX(QWidget* parent) : TVirtualSpeedButton(parent) { setFont(vcl::default_control_font()); }

}  // namespace tb

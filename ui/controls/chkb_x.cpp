#include "ui/controls/chkb_x.h"

namespace tb {

TChkbX::TChkbX(QWidget* parent) : TVirtualCheckbox(parent) {}

std::string TChkbX::getvalue() const { return isChecked() ? value_ok_ : value_no_; }

void TChkbX::setvalue(const std::string& text) { setChecked(text == value_ok_); }

}  // namespace tb

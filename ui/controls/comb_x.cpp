#include "ui/controls/comb_x.h"

#include <QPalette>

#include "ui/vcl/fonts.h"

namespace tb {

TCombX::TCombX(QWidget* parent) : QComboBox(parent) {
    setFont(vcl::default_control_font());
    setEditable(false);
    setMaxVisibleItems(20);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

}  // namespace tb

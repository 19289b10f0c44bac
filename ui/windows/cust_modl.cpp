#include "ui/windows/cust_modl.h"

#include "ui/controls/panl_x.h"

namespace tb {

TV_CustModlX::TV_CustModlX(QWidget* owner) : TV_CustFormX(owner) {
    options_ &= static_cast<std::uint8_t>(~(fo_freeonclose | fo_gridlayouts));
    set_border_style(vcl::bsDialog);
    set_border_icons(vcl::biSystemMenu);
    set_position(vcl::poScreenCenter);
    PN_Modl = make<TPanlX>(this, "PN_Modl");
    PN_Modl->setBevelOuter(bvNone);
    PN_Modl->setAreaStyle(asVGradient);
    PN_Modl->resize(width(), 40);
    PN_Modl->setAlign(vcl::alBottom);
}

bool TV_CustModlX::ShowModalForm() { return ShowForm(1); }

}  // namespace tb

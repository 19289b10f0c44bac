#pragma once
#include "ui/windows/cust_form.h"

namespace tb {

class TPanlX;

// The base of modal dialogs: a dialog border with the system menu only,
// centred on the screen, and the bottom panel PN_Modl for the buttons. A
// dialog neither frees itself on closing nor keeps grid layouts (its
// resizable panels still keep their size): its creator frees it after
// ShowForm returns.
class TV_CustModlX : public TV_CustFormX {
public:
    explicit TV_CustModlX(QWidget* owner = nullptr);

    TPanlX* PN_Modl = nullptr;

    // ShowForm (1).
    virtual bool ShowModalForm();
};

}  // namespace tb

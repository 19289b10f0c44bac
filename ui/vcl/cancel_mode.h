#pragma once

class QWidget;

// Ending a pending mode: a mouse capture, an open drop-down, an editor's open
// list. Our own controls that keep such a mode implement cancelMode().
namespace tb::vcl {

class CancelModeTarget {
public:
    virtual ~CancelModeTarget() = default;
    virtual void cancelMode() = 0;
};

// Cancels the pending mode of the control (the focused one when none is
// given) and of the controls that contain it: releases the mouse grab,
// closes an open pop-up (a combo box's list) and calls cancelMode() of our
// own controls.
void cancel_mode(QWidget* control = nullptr);

}  // namespace tb::vcl

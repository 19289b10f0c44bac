#pragma once

// The state bits of an item drawn by its control (a menu item, a list item),
// as the desktop's owner-draw requests give them.
namespace tb {

enum : unsigned {
    odsSelected = 0x1,
    odsGrayed = 0x2,
    odsDisabled = 0x4,
    odsChecked = 0x8,
    odsFocus = 0x10,
    odsDefault = 0x20,
};

}  // namespace tb

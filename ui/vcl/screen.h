#pragma once
#include <QRect>

#include <vector>

class QMdiArea;

// The screen: the live forms in creation order, the absolute screen cursor,
// the work area and the main window's MDI area.
namespace tb::vcl {

class Form;

enum cursor_shape : int {
    crDefault = 0,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNS = -7,
    crSizeWE = -9,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHandPoint = -21,
};

class Screen {
public:
    // Live forms, oldest first (kept by the form's constructor and destructor).
    static const std::vector<Form*>& forms();
    static void add_form(Form* f);
    static void remove_form(Form* f);

    // The cursor of the whole application. Setting crDefault takes back every
    // cursor set here before; any other shape replaces the one in force.
    static void set_cursor(int shape);
    static int cursor();

    // The primary screen's available area.
    static QRect work_area();

    // The MDI area of the main window, where forms shown as MDI children go.
    static void set_mdi_area(QMdiArea* area);
    static QMdiArea* mdi_area();
};

}  // namespace tb::vcl

#include <QApplication>

#include "core/base/formats.h"
#include "ui/vcl/qt_display.h"

// The program's start: the process-wide objects first, then the main block.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Boxes, the progress window and the system fonts of the data core go
    // through the screen from here on.
    tb::qt_display screen;
    tb::set_date_formats();
    return 0;
}

#include <QApplication>

#include "core/base/formats.h"

// The program's start: the process-wide objects first, then the main block.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tb::set_date_formats();
    return 0;
}

#include "ui/vcl/screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace tb::vcl {

namespace {

std::vector<Form*>& form_list() {
    static std::vector<Form*> forms;
    return forms;
}

int g_cursor = crDefault;
int g_pushed = 0;   // override cursors set by set_cursor and not yet taken back

QPointer<QMdiArea>& mdi_slot() {
    static QPointer<QMdiArea> area;
    return area;
}

Qt::CursorShape qt_shape(int shape) {
    switch (shape) {
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crHourGlass:
        case crSQLWait: return Qt::WaitCursor;
        case crDrag: return Qt::DragMoveCursor;
        case crNoDrop:
        case crNo: return Qt::ForbiddenCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crAppStart: return Qt::BusyCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

const std::vector<Form*>& Screen::forms() { return form_list(); }

void Screen::add_form(Form* f) {
    if (f && std::find(form_list().begin(), form_list().end(), f) == form_list().end()) form_list().push_back(f);
}

void Screen::remove_form(Form* f) { std::erase(form_list(), f); }

void Screen::set_cursor(int shape) {
    if (!qGuiApp) return;
    while (g_pushed > 0) {
        QGuiApplication::restoreOverrideCursor();
        --g_pushed;
    }
    g_cursor = shape;
    if (shape != crDefault) {
        QGuiApplication::setOverrideCursor(QCursor(qt_shape(shape)));
        ++g_pushed;
    }
}

int Screen::cursor() { return g_cursor; }

QRect Screen::work_area() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

void Screen::set_mdi_area(QMdiArea* area) { mdi_slot() = area; }
QMdiArea* Screen::mdi_area() { return mdi_slot(); }

}  // namespace tb::vcl

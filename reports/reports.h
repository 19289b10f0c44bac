#pragma once
#include <QPointer>

#include "reports/serv_hist.h"
#include "reports/totl_cred.h"
#include "reports/totl_curr.h"
#include "reports/totl_itog.h"
#include "reports/totl_outs.h"
#include "reports/totl_rems.h"
#include "reports/totl_tovr.h"
#include "shell/child_forms.h"

// The report windows the main window's menu opens: one window per class,
// an open one brought to the front.
namespace tb {

template <class W>
void show_report() {
    static QPointer<W> window;
    ShowChildForm(window);
}

}  // namespace tb

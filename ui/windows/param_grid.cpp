#include "ui/windows/param_grid.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "core/params/params_viewer.h"
#include "core/tables/tparam.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/form.h"
#include "ui/vcl/keys.h"
#include "ui/windows/cust_form.h"

namespace tb {

void show_paramgrid(const TParam& list) {
    // A copy of what may be shown, so that the viewer's own editing never
    // reaches the list.
    std::unique_ptr<TParam> shown = viewable_params(list);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->size() : QSize(1024, 768);

    auto form = std::make_unique<vcl::Form>();
    form->setName(QStringLiteral("V_ParamGrid"));
    form->setCaption(QStringLiteral(" Параметры"));
    form->setGeometry(10, 10, area.width() - 30, area.height() / 2);
    form->set_position(vcl::poScreenCenter);
    // Esc closes the viewer, before the grid sees the key.
    form->KeyPreview = true;
    vcl::Form* viewer = form.get();
    form->OnKeyDown = [viewer](int& key, unsigned shift) {
        if (key != vcl::VK_ESCAPE || shift != 0) return;
        key = 0;
        viewer->close();
    };

    auto* layout = new QVBoxLayout(form.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TMemoGridX(form.get());
    grid->setObjectName(QStringLiteral("mg_params"));
    layout->addWidget(grid);
    grid->Columns().add("param_id", "Параметр", 100);
    grid->Columns().add("param_name", "Наименование", 180);
    grid->Columns().add("param_value", "Значение", 200);
    grid->Columns().add("param_type", "Тип", 60);
    grid->setviewstyle(vsNone);
    grid->settable(&shown->table());
    grid->autowidths();

    int width = 50;
    for (int i = 0; i < grid->Columns().count(); ++i) width += grid->Columns().getitem(i)->Width();
    width = std::min(width, area.width() - 20);
    const int height = std::min((shown->table().count() + 4) * grid->DefaultRowHeight(), area.height() - 40);
    form->resize(width, height);

    form->show_modal();
    grid->settable(nullptr);
}

void install_param_viewer() {
    set_param_viewer([](TParam& list) { show_paramgrid(list); });
}

}  // namespace tb

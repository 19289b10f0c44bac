// The grid menu with this layer's commands installed: copying, the
// extended filter (one dialog for the run) and the table properties.
#include "tests/ui/windows/export_fixture.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_menu.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_filtm.h"
#include "ui/windows/form_tablx.h"
#include "ui/windows/grid_menu_install.h"

using namespace tb;

namespace wintest {
namespace {

class GridMenuCommands : public export_test {
protected:
    void TearDown() override {
        uninstall_grid_menu();
        export_test::TearDown();
    }
};

TEST_F(GridMenuCommands, CopyFilterAndPropertiesRunFromTheMenu) {
    make_window();
    grid->setoptions(grid->Options() | xo(xoAddFilter));
    t_defaultmenu* menu = install_grid_menu();
    ASSERT_EQ(grid_defaultmenu(), menu);
    grid->movecell(grid->itemcol(1), grid->recordrow(0));
    menu->arrange(*grid);

    menu->click(msCopyCell);
    EXPECT_EQ(screen->clipboard, "Хлеб");
    menu->click(msCopyRecord);
    EXPECT_EQ(screen->clipboard, "id=1\r\nname='Хлеб'\r\nprice=40.5\r\nday='10.01.2024'\r\n");

    // The filter dialog is made once and keeps its history between runs.
    QPointer<QWidget> first;
    on_modal([&](QWidget* w) {
        auto* d = dynamic_cast<TV_FormFiltM*>(w);
        ASSERT_NE(d, nullptr);
        first = d;
        d->CB_Valu->setEditText(QStringLiteral("хлеб"));
        d->BT_Okey->click();
    });
    menu->click(msFilter);
    EXPECT_EQ(grid->rowcount(), 1);
    on_modal([&](QWidget* w) {
        EXPECT_EQ(w, first.data());
        auto* d = static_cast<TV_FormFiltM*>(w);
        EXPECT_EQ(d->CB_Valu->itemText(0).toStdString(), "хлеб");
        d->BT_Cans->click();
    });
    menu->click(msFilter);

    bool properties = false;
    on_modal([&](QWidget* w) {
        auto* d = dynamic_cast<TV_FormTablX*>(w);
        properties = d && d->grid == grid;
        if (d) d->BT_Okey->click();
    });
    menu->click(msProperties);
    vcl::process_messages();
    EXPECT_TRUE(properties);
}

}  // namespace
}  // namespace wintest

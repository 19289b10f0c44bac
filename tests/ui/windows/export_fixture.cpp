#include "tests/ui/windows/export_fixture.h"

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/base/utf8.h"
#include "core/params/app_params.h"
#include "tests/support/temp_dir.h"
#include "ui/vcl/application.h"
#include "ui/windows/grid_export.h"

namespace wintest {

std::unique_ptr<tb::TMemoTableX> export_table_sample() {
    auto t = std::make_unique<tb::TMemoTableX>();
    t->addfield("id", tb::ftIntg, 0);
    t->addfield("name", tb::ftChar, 20);
    t->addfield("price", tb::ftPres, 0);
    t->addfield("day", tb::ftDttm, 0);
    t->appendvalues({"1", "Хлеб", "40.5", "10.01.2024"});
    t->appendvalues({"2", "Сыр \"Российский\"", "null", "15.01.2024"});
    t->appendvalues({"3", "=SUM(A1)", "1234.25", "null"});
    t->acceptchanges();
    return t;
}

void export_test::SetUp() {
    windows_test::SetUp();
    tb::set_lang_russian(true);
    temp = dir.path() + "temp/";
    tb::set_param("temp dir", temp);
    table = export_table_sample();
}

void export_test::TearDown() {
    tb::set_export_file_chooser(nullptr);
    if (grid) grid->settable(nullptr);
    window.reset();
    tb::vcl::process_messages();
    table.reset();
    windows_test::TearDown();
}

void export_test::make_window(const std::string& caption) {
    window = std::make_unique<tb::vcl::Form>();
    window->setName(QStringLiteral("V_Export"));
    window->setCaption(QString::fromStdString(caption));
    window->resize(500, 300);
    grid = new tb::TMemoGridX(window.get());
    grid->setObjectName(QStringLiteral("mg_main"));
    grid->setGeometry(0, 0, 500, 300);
    grid->settable(table.get());
}

std::string cp1251_file(const std::string& path) { return tb::utf8::from_cp1251(tbtest::read_file(path)); }

}  // namespace wintest

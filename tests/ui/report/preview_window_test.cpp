// The preview window: caption and page labels, thumbnails, the zoom box and
// buttons, printing with Ctrl+P and closing with Ctrl+Q.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "core/base/formats.h"
#include "tests/ui/report/report_ui_fixture.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/controls/virtual_panel.h"
#include "ui/report/page_sources.h"
#include "ui/report/preview_window.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"

namespace {

using rtest::test_source;
using tb::TV_frPreview;

class PreviewTest : public rtest::ui_report_test {
protected:
    // Shows the source in a new preview window and runs the check inside it.
    void show(tb::t_objpreview* source, std::function<void(TV_frPreview&)> check) {
        auto* w = new TV_frPreview(nullptr);
        rtest::on_modal([check, w](QWidget*) {
            check(*w);
            if (w->isVisible()) w->close();
        });
        w->ShowPreview(source);
        delete w;
    }
};

TEST_F(PreviewTest, CaptionLabelsAndThumbnails) {
    test_source src({{400, 500}, {400, 500}, {400, 500}}, QStringLiteral("Остатки на 01.01.2009"));
    bool ran = false;
    show(&src, [&](TV_frPreview& w) {
        ran = true;
        EXPECT_EQ(w.Caption(), QStringLiteral("Остатки на 01.01.2009 (просмотр)"));
        EXPECT_EQ(w.CB_Zoom->count(), 10);
        EXPECT_EQ(w.CB_Zoom->itemText(0), QStringLiteral("500%"));
        EXPECT_EQ(w.CB_Zoom->itemText(8), QStringLiteral("По ширине страницы"));
        EXPECT_EQ(w.CB_Zoom->currentText(), QStringLiteral("100%"));
        EXPECT_FALSE(w.PN_Tmbn->isVisible());
        EXPECT_EQ(w.thumbnails->zoom(), w.thumbnails->thumbnail_zoom());

        w.page_view->set_current_page(1, true);
        EXPECT_EQ(w.LB_Page->text(), QStringLiteral("Стр. 2"));
        EXPECT_EQ(w.LB_Pags->text(), QStringLiteral("2/3"));
        // The strip follows the page view.
        EXPECT_EQ(w.thumbnails->current_page(), 1);

        w.BT_Tumb->Click();
        EXPECT_TRUE(w.PN_Tmbn->isVisible());
        // Clicking a thumbnail selects that page and brings its top to the top.
        tb::vcl::process_messages();
        rtest::click(w.thumbnails->viewport(), w.thumbnails->page_rect(2).center());
        EXPECT_EQ(w.thumbnails->current_page(), 2);
        EXPECT_EQ(w.page_view->current_page(), 2);
        rtest::click(w.thumbnails->viewport(), w.thumbnails->page_rect(1).center());
        EXPECT_EQ(w.page_view->current_page(), 1);
        EXPECT_NEAR(w.page_view->page_rect(1).top(), 15 / 2, 2);
        EXPECT_EQ(w.LB_Page->text(), QStringLiteral("Стр. 2"));
        w.BT_Tumb->Click();
        EXPECT_FALSE(w.PN_Tmbn->isVisible());
    });
    EXPECT_TRUE(ran);
}

TEST_F(PreviewTest, ZoomBoxAndButtons) {
    test_source src({{400, 500}, {400, 500}});
    show(&src, [&](TV_frPreview& w) {
        QLineEdit* edit = w.CB_Zoom->lineEdit();
        // Letters are dropped; 150 and Enter zooms to 150 %.
        edit->clear();
        for (const char* ch : {"1", "x", "5", "%", "0"}) rtest::press(edit, 0, Qt::NoModifier, QString::fromLatin1(ch));
        // Qt's line edit takes the text of the keys it is given.
        EXPECT_EQ(edit->text(), QStringLiteral("150"));
        rtest::press(w.CB_Zoom, Qt::Key_Return);
        EXPECT_EQ(w.page_view->zoom(), 150);
        EXPECT_EQ(w.CB_Zoom->currentText(), QStringLiteral("150%"));

        // An empty box and Enter: the smallest zoom.
        edit->clear();
        rtest::press(w.CB_Zoom, Qt::Key_Return);
        EXPECT_EQ(w.page_view->zoom(), 10);

        // Leaving the box after typing shows the zoom in force again.
        edit->setText(QStringLiteral("77"));
        w.CB_ZoomExit();
        EXPECT_EQ(w.CB_Zoom->currentText(), QStringLiteral("10%"));

        // The whole-page line.
        w.CB_Zoom->setCurrentIndex(9);
        w.CB_ZoomClick();
        EXPECT_EQ(w.page_view->zoom(), w.page_view->whole_page_zoom());

        w.page_view->set_zoom(120, true);
        w.BT_ZmIn->Click();
        EXPECT_EQ(w.page_view->zoom(), 150);
        w.BT_ZmOu->Click();
        w.BT_ZmOu->Click();
        EXPECT_EQ(w.page_view->zoom(), 75);

        // The mode pair: zooming with the left button, then panning again.
        w.BT_Mdzm->Click();
        EXPECT_EQ(w.page_view->tool_mode(), 2);
        EXPECT_FALSE(w.BT_Mdmv->Down());
        w.BT_Mdmv->Click();
        EXPECT_EQ(w.page_view->tool_mode(), 1);
    });
}

TEST_F(PreviewTest, CtrlPPrintsAReportToPdfAndCtrlQCloses) {
    write_template("paged.frf", QStringLiteral(R"(
  <band kind="master-data" name="Rows" height="300" dataset="ds_main">
    <text name="Row" x="0" y="0" width="480" height="20"><line>Строка [mn()] [v_name]</line></text>
  </band>)"));
    auto t = rtest::sample_table();
    for (int i = 0; i < 7; ++i) rtest::add_row(*t, "имя");   // three rows a page: three pages
    tb::TParam vars;
    tb::TV_ReportsX runner;
    const QString pdf = print_to("preview.pdf");
    bool printed = false, closed = false;
    rtest::on_modal([&](QWidget* w) {
        auto* preview = dynamic_cast<TV_frPreview*>(w);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->page_view->page_count(), 3);
        rtest::on_modal([&](QWidget* d) {
            printed = true;
            qobject_cast<QDialog*>(d)->accept();   // all pages
        });
        rtest::press(preview->page_view, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(printed);
        rtest::press(preview->page_view, Qt::Key_Q, Qt::ControlModifier);
        closed = !preview->isVisible();
        if (!closed) preview->close();
    });
    tb::run_report("paged.frf", "Страницы", &vars, t.get(), 0);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(rtest::pdf_page_count(pdf), 3);
    EXPECT_TRUE(screen->boxes.empty());
}

// Esc leaves the preview as it leaves a dialog.
TEST_F(PreviewTest, EscCloses) {
    test_source src({{100, 100}});
    bool closed = false;
    show(&src, [&](TV_frPreview& w) {
        rtest::press(w.page_view, Qt::Key_Escape);
        closed = !w.isVisible();
        if (!closed) w.close();
    });
    EXPECT_TRUE(closed);
}

TEST_F(PreviewTest, F1OpensTheHelpPage) {
    test_source src({{100, 100}});
    show(&src, [&](TV_frPreview& w) {
        w.setHelpFile(QStringLiteral("/help/preview.html"));
        rtest::press(w.page_view, Qt::Key_F1);
    });
    EXPECT_EQ(screen->opened, std::vector<std::string>{"/help/preview.html"});
}

TEST_F(PreviewTest, SavingTheCurrentPageOffersItsName) {
    test_source src({{120, 80}, {120, 80}}, QStringLiteral("Итоги"));
    const QString target = QString::fromStdString(dir.file("page2.gif"));
    QString offered;
    show(&src, [&](TV_frPreview& w) {
        w.page_view->set_current_page(1, true);
        rtest::on_modal([&](QWidget* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(fd, nullptr);
            offered = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            fd->selectFile(target);
            static_cast<QDialog*>(fd)->accept();
        });
        for (QAction* a : w.page_view->context_menu(5, 5, false)->actions())
            if (a->data().toInt() == 8) a->trigger();
    });
    EXPECT_EQ(offered, QStringLiteral("Итоги2.wmf"));
    EXPECT_TRUE(QFile::exists(target));
}

}  // namespace

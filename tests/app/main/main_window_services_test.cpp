// Services of the main window beyond its menus: hints of a list window's
// controls go through that window, the printer name follows the system,
// and the notes of the start-up pages are balloons.
#include <QApplication>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QPushButton>

#include "app/main/main_block.h"
#include "app/main/main_window.h"
#include "app/main/screen_services.h"
#include "core/params/app_params.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/input_checks.h"
#include "tests/app/main/main_fixture.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/balloon_hint.h"
#include "ui/markup/note.h"
#include "ui/vcl/application.h"
#include "ui/windows/cust_form.h"

namespace {

using maintest::modal_driver;

class MainServices : public maintest::start_test {};

// A list window that marks the hints it prepares.
class marking_window : public tb::TV_CustFormX {
public:
    using tb::TV_CustFormX::TV_CustFormX;
    void PrepareHint(tb::t_hintinfo& hint) override {
        controls.push_back(hint.HintControl);
        hint.HintStr += " [окно]";
    }
    std::vector<QWidget*> controls;
};

TEST_F(MainServices, HintsOfAListWindowGoThroughIt) {
    connect_and_login();
    tb::install_hint_window();
    auto* main = tb::create_form<tb::TV_FormMainN>();
    marking_window list;
    list.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Печать"), &list);
    button->setGeometry(10, 10, 80, 30);
    button->setToolTip(QStringLiteral("Печать  <b>Ctrl+P"));
    QWidget plain;
    plain.resize(200, 100);
    auto* other = new QPushButton(QStringLiteral("Другое"), &plain);
    other->setGeometry(10, 10, 80, 30);
    other->setToolTip(QStringLiteral("Другое"));
    list.show();
    plain.show();
    QApplication::processEvents();
    const QPoint p(20, 20);
    struct {
        QPushButton* control;
        std::string shown;
    } cases[] = {{button, "Печать  <b>Ctrl+P [окно]"}, {other, "Другое"}};
    for (const auto& c : cases) {
        QHelpEvent e(QEvent::ToolTip, p, c.control->mapToGlobal(p));
        QApplication::sendEvent(c.control, &e);
        EXPECT_EQ(tb::application_hint().hint().toStdString(), c.shown);
    }
    EXPECT_EQ(list.controls, std::vector<QWidget*>{button});
    delete main;
    // Without the main window hints are shown as they are.
    QHelpEvent e(QEvent::ToolTip, p, button->mapToGlobal(p));
    QApplication::sendEvent(button, &e);
    EXPECT_EQ(tb::application_hint().hint().toStdString(), "Печать  <b>Ctrl+P");
}

TEST_F(MainServices, PrinterNameFollowsTheSystem) {
    connect_and_login();
    auto* main = tb::create_form<tb::TV_FormMainN>();
    // What the system has now, whatever was set before.
    const std::string now = tb::get_param("printer name");
    tb::set_param("printer name", "Старый принтер");
    main->SettingsChanged();
    EXPECT_EQ(tb::get_param("printer name"), now);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(now.rfind("В системе не установлен принтер по-умолчанию.", 0), 0u) << now;
    }
    delete main;
}

TEST_F(MainServices, StartUpPagesShowBalloonNotes) {
    // As a fresh process: no services yet.
    tb::uninstall_screen_services();
    tb::install_input_notes(nullptr);
    bool balloon = false;
    modal_driver driver({[&](QWidget* w) {
        auto* d = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!d || d->CurrentPage != "param rest") return false;
        d->findChild<tb::TEditX*>("ED_BackupFile")->clear();
        d->Button1->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<tb::t_note*>(top)) balloon = true;
        d->Button2->click();
        return true;
    }});
    EXPECT_EQ(tb::run_main_block(arguments({"/r"})), 1);   // no restore, then the login is cancelled
    EXPECT_TRUE(balloon);
    for (const auto& b : screen->boxes) EXPECT_NE(b.text, "Укажите файл.");
}

TEST_F(MainServices, CascadeKeepsTheChildWindowsLargeAndInsideTheArea) {
    connect_and_login();
    auto* main = tb::create_form<tb::TV_FormMainN>();
    main->resize(1000, 800);
    main->show();
    for (int count : {3, 40}) {
        SCOPED_TRACE(count);
        for (QMdiSubWindow* w : main->MdiArea->subWindowList()) delete w;
        for (int i = 0; i < count; ++i) main->MdiArea->addSubWindow(new QWidget)->showMaximized();
        tb::vcl::process_messages();
        main->ClickItem("MM_WindKask");
        tb::vcl::process_messages();
        const QRect area = main->MdiArea->viewport()->rect();
        const QList<QMdiSubWindow*> windows = main->MdiArea->subWindowList(QMdiArea::StackingOrder);
        for (QMdiSubWindow* w : windows) {
            EXPECT_FALSE(w->isMaximized());
            EXPECT_GE(w->width(), area.width() * 2 / 3);
            EXPECT_GE(w->height(), area.height() * 2 / 3);
            EXPECT_TRUE(area.contains(w->geometry())) << w->x() << "," << w->y();
        }
        EXPECT_LT(windows.front()->pos().y(), windows[1]->pos().y());
        EXPECT_EQ(main->MdiArea->activeSubWindow(), windows.back());
    }
    delete main;
}

TEST_F(MainServices, ClosingAMaximisedChildLeavesTheNextOneMaximised) {
    connect_and_login();
    tb::app_settings().OpenListOnStart = "";   // no journal opens at the start
    auto* main = tb::create_form<tb::TV_FormMainN>();
    main->resize(1000, 800);
    main->show();
    // Windows of the program free themselves when they close.
    auto add = [&] {
        tb::create_form<tb::TV_CustFormX>()->ShowForm(0);
        tb::vcl::process_messages();
    };
    auto front = [&] { return main->MdiArea->subWindowList(QMdiArea::StackingOrder).last(); };
    for (int i = 0; i < 3; ++i) add();
    front()->widget()->close();
    tb::vcl::process_messages();
    ASSERT_EQ(main->MdiArea->subWindowList().size(), 2);
    EXPECT_TRUE(main->MdiArea->activeSubWindow()->isMaximized());

    // After a cascade the children stay at their size.
    add();
    add();
    main->ClickItem("MM_WindKask");
    tb::vcl::process_messages();
    front()->widget()->close();
    tb::vcl::process_messages();
    for (QMdiSubWindow* w : main->MdiArea->subWindowList()) EXPECT_FALSE(w->isMaximized());
    delete main;
}

}  // namespace

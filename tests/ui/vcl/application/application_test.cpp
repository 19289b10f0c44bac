#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "tests/support/recording_display.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"
#include "ui/vcl/pictures.h"

namespace {

using namespace tb::vcl;

class Throwing : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::string what = "Ошибка в обработчике клавиши";

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_F2) throw tb::e_error(what);
        if (e->key() == Qt::Key_F3) throw tb::e_abort();
        QLineEdit::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("mouse"); }
};

TEST(Application, ErrorsRaisedInHandlersReachTheExceptionHandler) {
    std::vector<std::string> seen;
    exception_handler previous = set_exception_handler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            seen.push_back(x.what());
        }
    });
    Throwing edit;
    edit.show();
    QTest::keyClick(&edit, Qt::Key_F2);
    QTest::keyClick(&edit, Qt::Key_F3);   // the silent abort: no report
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClicks(&edit, "ok");        // and the program goes on
    set_exception_handler(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"Ошибка в обработчике клавиши", "mouse"}));
    EXPECT_EQ(edit.text(), QString("ok"));
}

TEST(Application, WithoutAHandlerTheErrorIsShownInABox) {
    tbtest::recording_display screen;
    Throwing edit;
    edit.what = "Запись не найдена.  ";
    edit.show();
    QTest::keyClick(&edit, Qt::Key_F2);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Запись не найдена.  ");
}

TEST(Application, AnErrorInAModalLoopLeavesTheLoopRunning) {
    Form form;
    auto* edit = new Throwing(&form);
    std::vector<std::string> seen;
    exception_handler previous = set_exception_handler([&](std::exception_ptr) { seen.push_back("x"); });
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClick(edit, Qt::Key_F2);
        form.setModalResult(mrOk);
    });
    EXPECT_EQ(form.show_modal(), mrOk);
    set_exception_handler(previous);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Application, EveryWindowShowsTheProgramsOwnIcon) {
    const QIcon icon = program_icon();
    ASSERT_FALSE(icon.isNull());
    Form form;
    const QImage shown = form.windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage own = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, own);
    EXPECT_EQ(qAlpha(own.pixel(0, 0)), 0);   // a clear ground, not a square
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tb::vcl::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

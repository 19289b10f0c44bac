#include "tests/ui/report/report_ui_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTimer>

#include <sys/stat.h>

#include "core/base/lang.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "ui/report/platform_printer.h"
#include "ui/report/report_log.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"

namespace rtest {

namespace {
const std::vector<std::string> guarded_params{"program_dir", "temp dir", "event_dateformat", "help_dir"};
}

void ui_report_test::SetUp() {
    tb::set_lang_russian(true);
    screen = std::make_unique<tbtest::recording_display>();
    tb::TParam& store = tb::app_params();
    saved_params_.clear();
    for (const std::string& id : guarded_params)
        saved_params_.emplace_back(id, store.exists(id) ? std::optional<std::string>(store.getvalue(id)) : std::nullopt);
    ::mkdir((dir.path() + "reports").c_str(), 0700);
    ::mkdir((dir.path() + "temp").c_str(), 0700);
    tb::set_param("program_dir", dir.path());
    tb::set_param("temp dir", dir.path() + "temp/");
    tb::set_param("event_dateformat", "dd/mm/yyyy hh:nn");
    tb::set_param("help_dir", dir.path() + "help/");
    tb::report::ReportPrinter& printer = tb::platform_printer();
    printer.select(-1);
    printer.setOutputFileName(QString());
    printer.chooseOutputFile = [](const QString&) {
        ADD_FAILURE() << "a print asked for its file";
        return QString();
    };
}

void ui_report_test::TearDown() {
    tb::vcl::set_modal_hook(nullptr);
    tb::set_report_clock(nullptr);
    tb::set_printer_check(nullptr);
    tb::set_report_error_log(nullptr);
    tb::reset_report_logo();
    tb::platform_printer().setOutputFileName(QString());
    tb::platform_printer().select(-1);
    tb::report::ReportPrinter::removeAddedPrinters();
    for (const auto& [id, value] : saved_params_)
        if (value) tb::app_params().setvalue(id, *value);
    tb::vcl::process_messages();
    screen.reset();
}

QString ui_report_test::exact_page() {
    return QStringLiteral(
        "<page size=\"custom\" width=\"127\" height=\"254\" left-margin=\"0\" top-margin=\"0\" right-margin=\"0\" "
        "bottom-margin=\"0\"/>");
}

QString ui_report_test::template_xml(const QString& body, const QString& page) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report format=\"tb-report\" version=\"1\">\n") +
           page + QStringLiteral("\n") + body + QStringLiteral("\n</report>\n");
}

void ui_report_test::write_template(const std::string& name, const QString& body, const QString& page) {
    tbtest::write_file(dir.path() + "reports/" + name, template_xml(body, page).toUtf8().toStdString());
}

QString ui_report_test::print_to(const std::string& name) {
    const QString path = QString::fromStdString(dir.file(name));
    tb::platform_printer().setOutputFileName(path);
    return path;
}

void on_modal(std::function<void(QWidget* window)> action) {
    tb::vcl::set_modal_hook([action](QWidget* w) {
        // Clearing the hook ends this very function object: take what it
        // holds first.
        std::function<void(QWidget*)> act = action;
        tb::vcl::set_modal_hook(nullptr);
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window, action = std::move(act)] {
            if (window) action(window);
        });
        QTimer::singleShot(8000, w, [window] {
            if (!window || !window->isVisible()) return;
            ADD_FAILURE() << "a modal window stayed open: " << window->objectName().toStdString();
            if (auto* d = qobject_cast<QDialog*>(window.data()))
                d->reject();
            else if (auto* f = dynamic_cast<tb::vcl::Form*>(window.data()))
                f->setModalResult(tb::vcl::mrCancel);
        });
    });
}

void press(QWidget* target, int qt_key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, qt_key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, qt_key, mods, text);
    QApplication::sendEvent(target, &up);
}

void click(QWidget* target, QPoint at, Qt::KeyboardModifiers mods, bool twice) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(target, &up);
    if (twice) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(target, &dbl);
        QApplication::sendEvent(target, &up);
    }
}

int pdf_page_count(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) ++n;
    return n;
}

std::unique_ptr<tb::TMemoTableX> sample_table() {
    auto t = std::make_unique<tb::TMemoTableX>();
    t->addfield("v_name", tb::ftChar, 64);
    t->addfield("v_sum", tb::ftPres, 0);
    t->addfield("v_int", tb::ftIntg, 0);
    t->addfield("v_date", tb::ftDttm, 0);
    return t;
}

tb::TMemoRecdX* add_row(tb::TMemoTableX& t, const char* name, std::optional<double> sum, std::optional<int> number,
                        std::optional<double> date) {
    tb::TMemoRecdX* r = t.append();
    if (name) r->settextbyname("v_name", name);
    if (sum) r->setfloatbyname("v_sum", *sum);
    if (number) r->setintbyname("v_int", *number);
    if (date) r->setdttmbyname("v_date", *date);
    return r;
}

std::vector<QString> page_texts(const tb::report::PreparedPage& page) {
    std::vector<QString> out;
    for (const tb::report::DisplayItem& i : page.items)
        if (i.kind == tb::report::ObjectKind::Text) out.push_back(i.text);
    return out;
}

QImage filled_image(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

}  // namespace rtest

namespace rtest {

test_source::test_source(std::vector<QSize> sizes, QString title) : title_(std::move(title)) { make(sizes); }

void test_source::make(const std::vector<QSize>& sizes) {
    pages_.clear();
    int k = 0;
    for (QSize s : sizes) {
        QPicture pic;
        {
            QPainter p(&pic);
            p.fillRect(QRect(QPoint(0, 0), s), QColor::fromHsv((k++ * 40) % 360, 200, 220));
        }
        pages_.emplace_back(tb::report::Metafile(pic, s));
    }
}

bool test_source::changeprinter(int old_index, int new_index) {
    printer_changes.emplace_back(old_index, new_index);
    return change_result;
}

void test_source::prepare() {
    ++prepares;
    if (!sizes_after_prepare.empty()) make(sizes_after_prepare);
}

void test_source::print(int first, int last, int copies, bool collate) { prints.push_back({first, last, copies, collate}); }

tb::report::Graphic test_source::pagegraphic(int page) {
    return page >= 0 && page < pagecount() ? pages_[static_cast<std::size_t>(page)] : tb::report::Graphic();
}

int test_source::pagewidth(int page) { return pagegraphic(page).size().width(); }
int test_source::pageheight(int page) { return pagegraphic(page).size().height(); }

void test_source::pagefilename(int page, QString& text) { text = title_ + QString::number(page + 1) + QStringLiteral(".wmf"); }

}  // namespace rtest

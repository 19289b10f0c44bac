#include "ui/report/reports_x.h"

#include <QFileInfo>
#include <QPointer>

#include <chrono>
#include <optional>

#include "core/base/file_helpers.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "platform/report/report_text.h"
#include "platform/report/report_value.h"
#include "ui/chart/report_charts.h"
#include "ui/report/logo_file.h"
#include "ui/report/page_sources.h"
#include "ui/report/picture_files.h"
#include "ui/report/platform_printer.h"
#include "ui/report/preview_window.h"
#include "ui/report/report_log.h"

namespace tb {

using report::tr_text;

namespace {

constexpr std::int64_t logo_interval_ms = 60000;

QPointer<TV_ReportsX>& instance() {
    static QPointer<TV_ReportsX> runner;
    return runner;
}

std::int64_t steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

report_clock& clock_slot() {
    static report_clock clock;
    return clock;
}

printer_check& printer_slot() {
    static printer_check check;
    return check;
}

std::int64_t ticks() { return clock_slot() ? clock_slot()() : steady_ms(); }

// The time of the last logo load; none at start and after reset_report_logo,
// so that the first run always loads it.
std::optional<std::int64_t>& last_logo_load() {
    static std::optional<std::int64_t> last;
    return last;
}

QString quoted(const QString& text) {
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

}  // namespace

// ----- the window -----

TV_ReportsX::TV_ReportsX(QWidget* owner) : vcl::Form(owner) {
    setName(QStringLiteral("ReportsX"));
    setCaption(tr_text("Отчеты", "Reports"));
    rp_main.addDataset(QStringLiteral("ds_main"), &ds_main);
    rp_main.onGetValue = [this](const QString& name, QVariant& value) { rp_mainGetValue(name, value); };
    rp_main.onUserFunction = [this](const QString& name, const QString& p1, const QString& p2, const QString& p3,
                                    QVariant& result) { rp_mainUserFunction(name, p1, p2, p3, result); };
    rp_main.onEnterRect = [this](QStringList& lines, report::ObjectView& view) { rp_mainEnterRect(lines, view); };
    FormCreate();
    instance() = this;
}

TV_ReportsX::~TV_ReportsX() { FormDestroy(); }

void TV_ReportsX::FormCreate() {
    last_logo_load().reset();
    logo_ = report::Graphic::emptyMetafile();
}

void TV_ReportsX::FormDestroy() {
    logo_ = report::Graphic();
    rp_main.removeDataset(QStringLiteral("ds_main"));
}

TV_ReportsX* ReportsX() { return instance().data(); }

// ----- a run -----

void TV_ReportsX::run(const std::string& file, const std::string& title, TParam* variables, TMemoTableX* table,
                      int mode) {
    if (running_)
        raise_error(tr_text("Отчет уже формируется. Дождитесь окончания его работы.  ",
                            "A report is already running. Wait until it has finished.  ")
                        .toStdString());
    running_ = true;
    struct end_of_run {
        TV_ReportsX& r;
        ~end_of_run() {
            r.variables_ = nullptr;
            r.ds_main.set_table(nullptr);
            r.own_variables_.reset();
            r.running_ = false;
        }
    } later{*this};

    if (!variables) {
        own_variables_ = std::make_unique<TParam>();
        variables = own_variables_.get();
    }
    const format_settings& f = formats();
    const tdatetime when = now();
    variables->setvalue("print_time", format_datetime(f.short_date_format, when) + " " +
                                          format_datetime(f.long_time_format, when));
    variables_ = variables;
    ds_main.set_table(table);

    const std::string path = get_programdir() + "reports/" + file;
    if (!QFileInfo(QString::fromStdString(path)).isFile())
        raise_error(tr_text("Не найден файл отчета ", "The report file is not found ").toStdString() + "\r" + path);
    rp_main.clearTemplate();
    rp_main.clearPrepared();
    rp_main.loadFromFile(QString::fromStdString(path));

    setup_report_printer();
    rp_main.setTitle(QString::fromStdString(title));
    load_report_logo();

    if (!rp_main.prepare()) {
        const QString box = tr_text("Ошибка формирования отчета.", "Error while preparing the report.");
        log_report_error(box.toStdString() + " " + path + "\n" + rp_main.lastError().toStdString());
        error_abort(box.toStdString());
    }
    if (mode == 0)
        preview_report();
    else if (mode == 1)
        rp_main.printPrepared(1, rp_main.pageCount(), 1, false);
    rp_main.clearTemplate();
    rp_main.clearPrepared();
}

void TV_ReportsX::setup_report_printer() {
    if (!check_default_printer())
        raise_error(tr_text("В системе не установлен принтер по-умолчанию.  ", "No default printer is installed.  ")
                        .toStdString());
    platform_printer().select(-1);
    rp_main.setPrinter(-1);
    copy_printer_output(rp_main.printer());
}

void TV_ReportsX::load_report_logo() {
    const std::int64_t now_ms = ticks();
    if (last_logo_load() && now_ms - *last_logo_load() < logo_interval_ms) return;
    last_logo_load() = now_ms;
    bool loaded = false;
    try {
        std::unique_ptr<TMemoTableX> t = memo_create(0);
        memo_open_max(t.get(), "select blob_file,blob_data from blobs where blob_type=2", 1);
        if (t->count() > 0) {
            const TMemoRecdX* r = t->get_item(0);
            const std::string folder = get_tempdir();
            if (r && !folder.empty()) {
                const std::string file =
                    write_logo_file(folder, r->gettextbyname("blob_file"), r->getblockbyname("blob_data"));
                report::Graphic picture = load_picture_file(QString::fromStdString(file));
                if (!picture.isEmpty()) {
                    logo_ = std::move(picture);
                    loaded = true;
                }
            }
        }
    } catch (...) {
        // No logo: the forms print without one.
    }
    if (!loaded) logo_ = report::Graphic::emptyMetafile();
}

void TV_ReportsX::preview_report() {
    t_frreport source(&rp_main);
    QPointer<TV_frPreview> window = new TV_frPreview(nullptr);
    struct free_window {
        QPointer<TV_frPreview>& w;
        ~free_window() { delete w.data(); }
    } later{window};
    window->setHelpFile(QString::fromStdString(GetHelpPath("preview.html")));
    window->ShowPreview(&source);
}

// ----- the engine's events -----

void TV_ReportsX::rp_mainGetValue(const QString& name, QVariant& value) {
    if (name.startsWith(u'%')) {
        value = QString::fromStdString(get_param(name.mid(1).toStdString()));
    } else if (name.startsWith(u'$')) {
        if (!variables_) raise_error("Не найден параметр \"" + name.mid(1).toStdString() + "\"");
        value = QString::fromStdString(variables_->getvalue(name.mid(1).toStdString()));
    } else {
        ds_main.fieldvalue(name, value);
    }
}

void TV_ReportsX::rp_mainUserFunction(const QString& name, const QString& p1, const QString&, const QString&,
                                      QVariant& result) {
    if (name.compare(QLatin1String("mn"), Qt::CaseInsensitive) == 0) {
        result = quoted(QString::number(ds_main.rowno));
        return;
    }
    if (name.compare(QLatin1String("fdt"), Qt::CaseInsensitive) != 0) return;
    const QVariant v = rp_main.calc(p1);
    std::optional<tdatetime> when;
    if (report::isTextValue(v)) {
        // A null date of the data set reads "-": it prints as nothing.
        const QString text = v.toString().trimmed();
        if (!text.isEmpty() && text != u"-") {
            tdatetime dt = 0;
            if (!try_str_to_datetime(text.toStdString(), dt))
                raise_error(tr_text("Значение \"", "The value \"").toStdString() + text.toStdString() +
                            tr_text("\" не является датой и временем.", "\" is not a date and time.").toStdString());
            when = dt;
        }
    } else if (!report::isNullValue(v)) {
        when = report::toDateTime(v);
        if (!when)
            raise_error(tr_text("Значение не является датой и временем.", "The value is not a date and time.")
                            .toStdString());
    }
    result = quoted(when ? QString::fromStdString(format_datetime(get_param("event_dateformat"), *when)) : QString());
}

void TV_ReportsX::rp_mainEnterRect(QStringList& lines, report::ObjectView& view) {
    if (view.isPicture() && view.pictureEmpty()) {
        view.setPicture(logo_);
        view.setPictureFlags(view.pictureFlags() | report::PictureCentre);
    }
    if (lines.isEmpty()) return;
    if (lines.first() == u"DIAGRAMM_CURR")
        chart::ReportCurrencyChart(lines, view, ds_main.table());
    else if (lines.first() == u"DIAGRAMM_KLASS")
        chart::ReportKlassChart(lines, view, ds_main.table());
}

// ----- free routines -----

void run_report(const std::string& file, const std::string& title, TParam* variables, TMemoTableX* table, int mode) {
    TV_ReportsX* runner = ReportsX();
    if (!runner)
        raise_error(tr_text("Окно отчетов не создано.  ", "The report runner has not been created.  ").toStdString());
    runner->run(file, title, variables, table, mode);
}

void reset_report_logo() { last_logo_load().reset(); }

bool check_default_printer() {
    if (printer_slot()) return printer_slot()();
    const int i = report::ReportPrinter::defaultIndex();
    return i >= 0 && i < static_cast<int>(report::ReportPrinter::printers().size());
}

report_clock set_report_clock(report_clock clock) { return std::exchange(clock_slot(), std::move(clock)); }

printer_check set_printer_check(printer_check check) { return std::exchange(printer_slot(), std::move(check)); }

}  // namespace tb

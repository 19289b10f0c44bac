#include "ui/report/page_sources.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "core/base/messages.h"
#include "platform/report/report_text.h"
#include "ui/report/platform_printer.h"
#include "ui/report/report_log.h"

namespace tb {

using report::tr_text;

QRect fit_rect(const QRect& rect, const QRect& area) {
    int w = rect.width(), h = rect.height();
    int left = area.left() + area.width() / 2 - w / 2;
    int top = area.top() + area.height() / 2 - h / 2;
    int right = left + w, bottom = top + h;
    if (w > area.width() && w > 0) {
        const int ex = w - area.width();
        const int ey = static_cast<int>(std::lround(static_cast<double>(ex) * h / w));
        left += ex / 2;
        right -= ex - ex / 2;
        top += ey / 2;
        bottom -= ey - ey / 2;
    }
    w = right - left;
    h = bottom - top;
    if (h > area.height() && h > 0) {
        const int ey = h - area.height();
        const int ex = static_cast<int>(std::lround(static_cast<double>(ey) * w / h));
        top += ey / 2;
        bottom -= ey - ey / 2;
        left += ex / 2;
        right -= ex - ex / 2;
    }
    return QRect(left, top, right - left, bottom - top);
}

// ----- t_frreport -----

bool t_frreport::changeprinter(int old_index, int new_index) {
    const bool ok = report_->changePrinter(old_index, new_index);
    if (!ok) {
        try {
            platform_printer().select(old_index);
        } catch (...) {
        }
    }
    return ok;
}

bool t_frreport::canrebuild() { return report_->canRebuild(); }

void t_frreport::prepare() {
    if (report_->prepare()) return;
    log_report_error(report_->lastError().toStdString());
    error_abort(tr_text("Ошибка формирования отчета.", "Error while preparing the report.").toStdString());
}

void t_frreport::print(int first, int last, int copies, bool collate) {
    const int chosen = platform_printer().index();
    if (report_->printerIndex() != chosen) report_->setPrinter(chosen);
    copy_printer_output(report_->printer());
    report_->printPrepared(first, last, copies, collate);
}

int t_frreport::pagecount() { return report_->pageCount(); }

report::Graphic t_frreport::pagegraphic(int page) {
    if (page < 0 || page >= report_->pageCount()) return {};
    return report::Graphic(report_->page(page).metafile);
}

int t_frreport::pagewidth(int page) {
    return page >= 0 && page < report_->pageCount() ? report_->page(page).width() : 0;
}

int t_frreport::pageheight(int page) {
    return page >= 0 && page < report_->pageCount() ? report_->page(page).height() : 0;
}

void t_frreport::title(QString& text) { text = report_->title(); }

void t_frreport::pagefilename(int page, QString& text) {
    text = report::fileNameFromTitle(report_->title());
    if (report_->pageCount() >= 2) text += tr_text(" Стр.", " Page ") + QString::number(page + 1);
    text += QStringLiteral(".wmf");
}

// ----- t_pictures -----

t_pictures::~t_pictures() {
    if (list_ && owns_pictures)
        for (std::size_t i = 0; i < list_->count(); ++i) {
            const std::any& o = list_->object(i);
            if (auto* const* g = std::any_cast<report::Graphic*>(&o)) delete *g;
            list_->set_object(i, {});
        }
    if (owns_list) delete list_;
}

t_pictures* t_pictures::createpicture(const QString& title, const QString& file_name, report::Graphic* picture) {
    auto* s = new t_pictures;
    s->title_ = title;
    s->list_ = new tslst;
    s->owns_list = true;
    s->list_->add(file_name.toStdString(), picture);
    return s;
}

t_pictures* t_pictures::createlist(const QString& title, tslst* list) {
    auto* s = new t_pictures;
    s->title_ = title;
    s->list_ = list;
    return s;
}

bool t_pictures::changeprinter(int, int) { return false; }

int t_pictures::pagecount() { return list_ ? static_cast<int>(list_->count()) : 0; }

report::Graphic* t_pictures::picture(int page) const {
    if (!list_ || page < 0 || page >= static_cast<int>(list_->count())) return nullptr;
    const std::any& o = list_->object(static_cast<std::size_t>(page));
    if (auto* const* g = std::any_cast<report::Graphic*>(&o)) return *g;
    return nullptr;
}

report::Graphic t_pictures::pagegraphic(int page) {
    report::Graphic* g = picture(page);
    return g ? *g : report::Graphic();
}

int t_pictures::pagewidth(int page) {
    report::Graphic* g = picture(page);
    return g ? g->size().width() : 0;
}

int t_pictures::pageheight(int page) {
    report::Graphic* g = picture(page);
    return g ? g->size().height() : 0;
}

void t_pictures::pagefilename(int page, QString& text) {
    text.clear();
    if (!list_ || page < 0 || page >= static_cast<int>(list_->count())) return;
    QString name = QString::fromStdString(list_->get(static_cast<std::size_t>(page)));
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    text = report::fileNameFromTitle(name.mid(slash + 1));
}

void t_pictures::print(int first, int last, int copies, bool collate) {
    first = std::max(first, 1);
    last = std::min(last, pagecount());
    if (first > last) return;
    double sx = 96, sy = 96;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        sx = s->logicalDotsPerInchX();
        sy = s->logicalDotsPerInchY();
    }
    report::ReportPrinter& printer = platform_printer();
    report::PageSetup setup;
    setup.sizeKind = report::PageSetup::Size::Printer;
    setup.margins = QMarginsF(0, 0, 0, 0);
    const QPageLayout layout = printer.pageLayout(setup);
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    const QRect sheet(0, 0, static_cast<int>(std::lround(mm.width() * 96 / 25.4)),
                      static_cast<int>(std::lround(mm.height() * 96 / 25.4)));

    // Pages at 96 dpi, which the printer scales to its own resolution.
    std::vector<report::PreparedPage> pages;
    for (int i = first; i <= last; ++i) {
        report::PreparedPage page;
        page.paper = layout.pageSize();
        page.orientation = layout.orientation();
        page.metafile.setSize(sheet.size());
        QPainter p(&page.metafile.picture());
        if (report::Graphic* g = picture(i - 1); g && !g->isEmpty()) {
            const QSize size = g->size();
            const QRect own(0, 0, static_cast<int>(std::lround(size.width() * 96.0 / sx)),
                            static_cast<int>(std::lround(size.height() * 96.0 / sy)));
            g->draw(p, QRectF(fit_rect(own, sheet)));
        }
        p.end();
        pages.push_back(std::move(page));
    }
    const QString job = first == last ? QString::fromStdString(list_->get(static_cast<std::size_t>(first - 1))) : title_;
    printer.print(pages, 0, static_cast<int>(pages.size()) - 1, copies, collate, job);
}

}  // namespace tb

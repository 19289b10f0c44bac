#include "platform/report/report_engine.h"

#include <QPainter>

#include <cmath>

#include "core/base/messages.h"
#include "core/base/progress.h"
#include "platform/report/expression.h"
#include "platform/report/object_painter.h"
#include "platform/report/report_text.h"
#include "platform/report/template_loader.h"

namespace tb::report {

namespace {
class Pass;
constexpr double mm_to_px = 96.0 / 25.4;
constexpr double eps = 0.001;
}  // namespace

struct Report::State final : ExpressionHost {
    explicit State(Report& r) : self(r) {}

    Report& self;
    Template templ;
    QString path;
    bool loaded = false;
    quint64 templateGeneration = 1;
    quint64 preparedGeneration = 0;   // the template generation of the pages; 0 when none
    QString title;
    QString lastError;
    std::vector<std::pair<QString, Dataset*>> datasets;
    std::vector<PreparedPage> pages;
    ReportPrinter printer;
    ExpressionHost* active = nullptr;   // the layout pass while preparing
    bool preparing = false;

    Dataset* findDataset(const QString& name) const {
        for (const auto& d : datasets)
            if (d.first.compare(name, Qt::CaseInsensitive) == 0) return d.second;
        return nullptr;
    }

    void refuseWhilePreparing() const {
        if (preparing)
            raise_report_error(tr_text("Шаблон отчета нельзя менять, пока отчет формируется.",
                                       "The report template cannot change while the report is being prepared."));
    }

    // Template variables first, then the value event.
    QVariant resolveName(const QString& name, ExpressionHost& host) {
        for (const TemplateVariable& v : templ.variables)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0) return evaluate(v.expression, host);
        QVariant value;
        if (self.onGetValue) self.onGetValue(name, value);
        return value;
    }

    // The user function event; its result is an expression evaluated again.
    QVariant callUser(const QString& name, const QStringList& args, ExpressionHost& host) {
        QVariant result;
        if (self.onUserFunction) self.onUserFunction(name, args.value(0), args.value(1), args.value(2), result);
        if (!result.isValid())
            raise_report_error(tr_text("Неизвестная функция отчета \"", "Unknown report function \"") + name +
                               QStringLiteral("\"."));
        return evaluate(result.toString(), host);
    }

    // Outside preparing: no page and no record.
    QVariant nameValue(const QString& name) override { return resolveName(name, *this); }
    QVariant userFunction(const QString& name, const QStringList& args) override { return callUser(name, args, *this); }
    int pageNumber() override { return 0; }
    int totalPages() override { return 0; }
    int lineNumber() override { return 0; }
};

namespace {

// One layout of the whole report into pages.
class Pass final : public ExpressionHost {
public:
    Pass(Report::State& st, int knownTotal) : st_(st), t_(st.templ), total_(knownTotal) {}

    std::vector<PreparedPage> pages;
    bool usedTotal = false;

    void run() {
        setupGeometry();
        for (const Band& b : t_.bands) {
            switch (b.kind) {
                case BandKind::MasterData: groups_.push_back({&b, {}, nullptr}); break;
                // The loader puts these after their master data band.
                case BandKind::DetailData:
                    if (!groups_.empty()) groups_.back().details.push_back(&b);
                    break;
                case BandKind::MasterFooter:
                    if (!groups_.empty()) groups_.back().footer = &b;
                    break;
                default: break;
            }
        }
        title_ = t_.band(BandKind::ReportTitle);
        pageHeader_ = t_.band(BandKind::PageHeader);
        columnHeader_ = t_.band(BandKind::ColumnHeader);
        pageFooter_ = t_.band(BandKind::PageFooter);
        summary_ = t_.band(BandKind::ReportSummary);

        std::vector<Dataset*> used;
        for (const Group& g : groups_) {
            used.push_back(dataset(g.master->dataset));
            for (const Band* d : g.details) used.push_back(dataset(d->dataset));
        }
        std::vector<Dataset*> opened;
        try {
            for (Dataset* ds : used)
                if (std::find(opened.begin(), opened.end(), ds) == opened.end()) {
                    opened.push_back(ds);
                    ds->init();
                }
            startPage();
            for (const Group& g : groups_) walkGroup(g);
            inData_ = false;
            if (summary_) placeBand(*summary_, true);
            finishPage();
        } catch (...) {
            for (Dataset* ds : opened) try {
                    ds->exit();
                } catch (...) {
                }
            throw;
        }
        for (Dataset* ds : opened) ds->exit();
    }

    // ----- expression host -----
    QVariant nameValue(const QString& name) override { return st_.resolveName(name, *this); }
    QVariant userFunction(const QString& name, const QStringList& args) override { return st_.callUser(name, args, *this); }
    int pageNumber() override { return static_cast<int>(pages.size()) + (page_ ? 1 : 0); }
    int totalPages() override {
        usedTotal = true;
        return total_;
    }
    int lineNumber() override { return line_; }

private:
    struct Group {
        const Band* master;
        std::vector<const Band*> details;
        const Band* footer;
    };

    Dataset* dataset(const QString& name) {
        Dataset* ds = st_.findDataset(name);
        if (!ds)
            raise_report_error(tr_text("Не найден набор данных отчета \"", "The report data set is not found: \"") + name +
                               QStringLiteral("\"."));
        return ds;
    }

    void setupGeometry() {
        layout_ = st_.printer.pageLayout(t_.page);
        const QSizeF full = layout_.fullRect(QPageLayout::Millimeter).size();
        const QMarginsF m = layout_.margins(QPageLayout::Millimeter);
        // Whole pixels, as the page's picture reports its size.
        pageW_ = std::round(full.width() * mm_to_px);
        pageH_ = std::round(full.height() * mm_to_px);
        left_ = m.left() * mm_to_px;
        top_ = m.top() * mm_to_px;
        bottom_ = m.bottom() * mm_to_px;
        if (m.left() + m.right() >= full.width() || m.top() + m.bottom() >= full.height())
            raise_report_error(tr_text("Поля шаблона отчета не оставляют места на странице.",
                                       "The report template's margins leave no room on the page."));
    }

    double contentBottom() const { return pageH_ - bottom_ - (pageFooter_ ? pageFooter_->height : 0); }

    void startPage() {
        page_ = std::make_unique<PreparedPage>();
        page_->paper = layout_.pageSize();
        page_->orientation = layout_.orientation();
        page_->metafile.setSize(QSize(qRound(pageW_), qRound(pageH_)));
        painter_ = std::make_unique<QPainter>(&page_->metafile.picture());
        y_ = top_;
        bodyTop_ = y_;
        columnHeaderOnPage_ = false;
        const int no = pageNumber();
        if (st_.self.showProgress)
            set_progress_text((tr_text("Формирование отчета, страница ", "Preparing the report, page ") + QString::number(no))
                                  .toStdString());
        if (no == 1 && title_) placeBand(*title_, false);
        if (pageHeader_ && (no > 1 || pageHeader_->printOnFirstPage)) placeBand(*pageHeader_, false);
        if (inData_ && columnHeader_ && (no > 1 || columnHeader_->printOnFirstPage)) {
            placeBand(*columnHeader_, false);
            columnHeaderOnPage_ = true;
        }
        bodyTop_ = y_;
    }

    void finishPage() {
        if (pageFooter_) drawBand(*pageFooter_, pageH_ - bottom_ - pageFooter_->height, 0);
        painter_->end();
        painter_.reset();
        pages.push_back(std::move(*page_));
        page_.reset();
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // Prints a band at the current position; a band that does not fit goes
    // to a new page, unless the page holds nothing but its headers yet.
    void placeBand(const Band& b, bool mayBreak) {
        double delta = b.stretch ? measure(b) : 0;
        if (mayBreak && y_ + b.height + delta > contentBottom() + eps && y_ > bodyTop_ + eps) {
            newPage();
            if (b.stretch) delta = measure(b);   // the page number may have changed the text
        }
        drawBand(b, y_, delta);
        y_ += b.height + delta;
    }

    void ensureColumnHeader() {
        if (!columnHeader_ || columnHeaderOnPage_) return;
        if (pageNumber() == 1 && !columnHeader_->printOnFirstPage) return;
        double h = columnHeader_->height + (columnHeader_->stretch ? measure(*columnHeader_) : 0);
        if (y_ + h > contentBottom() + eps && y_ > bodyTop_ + eps) {
            newPage();   // the new page prints it
            return;
        }
        placeBand(*columnHeader_, false);
        columnHeaderOnPage_ = true;
    }

    void walkGroup(const Group& g) {
        Dataset* ds = dataset(g.master->dataset);
        inData_ = true;
        ensureColumnHeader();
        ds->first();
        int n = 0;
        while (!ds->eof()) {
            line_ = ++n;
            placeBand(*g.master, true);
            for (const Band* d : g.details) walkDetail(*d);
            line_ = n;
            ds->next();
        }
        ds->clearCurrent();
        if (g.footer) placeBand(*g.footer, true);
        inData_ = false;
    }

    void walkDetail(const Band& b) {
        Dataset* ds = dataset(b.dataset);
        ds->first();
        int n = 0;
        while (!ds->eof()) {
            line_ = ++n;
            placeBand(b, true);
            ds->next();
        }
        ds->clearCurrent();
    }

    QString expand(const QStringList& lines, const ReportObject& o) {
        QStringList out;
        out.reserve(lines.size());
        for (const QString& l : lines) out << expandText(l, *this, o.numberFormat, o.dateFormat);
        return out.join(u'\n');
    }

    // How much the band's stretching text objects need beyond their height.
    double measure(const Band& b) {
        double delta = 0;
        for (const ReportObject& o : b.objects) {
            if (o.kind != ObjectKind::Text || !o.stretch) continue;
            TextLayout l = layoutText(o, expand(o.lines, o), o.width);
            delta = std::max(delta, l.height - o.height);
        }
        return delta;
    }

    void drawBand(const Band& b, double top, double delta) {
        for (const ReportObject& o : b.objects) {
            QRectF rect(left_ + o.x, top + o.y, o.width, o.height + (b.stretch && o.stretch ? delta : 0));
            QStringList lines = o.lines;
            ObjectView view(o, rect, *painter_);
            if (st_.self.onEnterRect) {
                painter_->save();
                st_.self.onEnterRect(lines, view);
                painter_->restore();
            }
            DisplayItem item;
            item.kind = o.kind;
            item.band = b.kind;
            item.bandName = b.name;
            item.object = o.name;
            item.rect = rect;
            switch (o.kind) {
                case ObjectKind::Text: {
                    item.text = expand(lines, o);
                    TextLayout l = layoutText(o, item.text, rect.width());
                    drawTextObject(*painter_, o, rect, l);
                    item.lines = l.lines;
                    break;
                }
                case ObjectKind::Picture:
                    drawPictureObject(*painter_, o, rect, view.picture(), view.pictureFlags(), !view.pictureUnclipped());
                    item.pictureDrawn = !view.pictureEmpty();
                    break;
                default: drawShapeObject(*painter_, o, rect); break;
            }
            page_->items.push_back(std::move(item));
        }
    }

    Report::State& st_;
    const Template& t_;
    const int total_;
    QPageLayout layout_;
    double pageW_ = 0, pageH_ = 0, left_ = 0, top_ = 0, bottom_ = 0;
    std::vector<Group> groups_;
    const Band* title_ = nullptr;
    const Band* pageHeader_ = nullptr;
    const Band* columnHeader_ = nullptr;
    const Band* pageFooter_ = nullptr;
    const Band* summary_ = nullptr;
    std::unique_ptr<PreparedPage> page_;
    std::unique_ptr<QPainter> painter_;
    double y_ = 0;
    double bodyTop_ = 0;
    bool inData_ = false;
    bool columnHeaderOnPage_ = false;
    int line_ = 0;
};

}  // namespace

Report::Report() : d_(std::make_unique<State>(*this)) {}
Report::~Report() = default;

void Report::loadFromFile(const QString& path) {
    d_->refuseWhilePreparing();
    Template t = loadTemplate(path);
    d_->templ = std::move(t);
    d_->path = path;
    d_->loaded = true;
    ++d_->templateGeneration;
}

void Report::clearTemplate() {
    d_->refuseWhilePreparing();
    d_->templ = Template();
    d_->path.clear();
    d_->loaded = false;
    ++d_->templateGeneration;
}

bool Report::hasTemplate() const { return d_->loaded; }
const Template& Report::templateModel() const { return d_->templ; }
QString Report::templatePath() const { return d_->path; }

void Report::setTitle(const QString& title) { d_->title = title; }
const QString& Report::title() const { return d_->title; }

void Report::addDataset(const QString& name, Dataset* dataset) {
    removeDataset(name);
    if (dataset) d_->datasets.emplace_back(name, dataset);
}

void Report::removeDataset(const QString& name) {
    auto& v = d_->datasets;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& d) { return d.first.compare(name, Qt::CaseInsensitive) == 0; }),
            v.end());
}

Dataset* Report::dataset(const QString& name) const { return d_->findDataset(name); }

bool Report::prepare() {
    State& s = *d_;
    // Called again from one of its own events: a fault of the caller, which
    // ends the preparing under way with this message.
    if (s.preparing) raise_report_error(tr_text("Отчет уже формируется.", "The report is already being prepared."));
    s.lastError.clear();
    s.pages.clear();
    s.preparedGeneration = 0;
    if (!s.loaded) {
        s.lastError = tr_text("Шаблон отчета не загружен.", "No report template is loaded.");
        return false;
    }
    s.preparing = true;
    if (showProgress) show_progress_text(tr_text("Формирование отчета", "Preparing the report").toStdString());
    bool ok = false;
    try {
        auto pass = std::make_unique<Pass>(s, 0);
        s.active = pass.get();
        pass->run();
        // TOTALPAGES: lay out again with the count of the previous layout,
        // until the count stays (it only moves when the number's width does).
        for (int attempt = 0; pass->usedTotal && attempt < 2; ++attempt) {
            const int total = static_cast<int>(pass->pages.size());
            auto again = std::make_unique<Pass>(s, total);
            s.active = again.get();
            again->run();
            pass = std::move(again);
            if (static_cast<int>(pass->pages.size()) == total) break;
        }
        s.pages = std::move(pass->pages);
        s.preparedGeneration = s.templateGeneration;
        ok = true;
    } catch (const std::exception& e) {
        s.lastError = QString::fromUtf8(e.what());
    } catch (...) {
        s.lastError = tr_text("Неизвестная ошибка формирования отчета.", "Unknown error while preparing the report.");
    }
    s.active = nullptr;
    s.preparing = false;
    if (showProgress) hide_progress();
    return ok;
}

const QString& Report::lastError() const { return d_->lastError; }

QVariant Report::calc(const QString& text) { return evaluate(text, d_->active ? *d_->active : *d_); }

int Report::pageCount() const { return static_cast<int>(d_->pages.size()); }

const PreparedPage& Report::page(int index) const {
    if (index < 0 || index >= pageCount())
        raise_report_error(tr_text("Нет страницы отчета с номером ", "There is no report page number ") +
                           QString::number(index + 1) + QStringLiteral("."));
    return d_->pages[index];
}

const std::vector<PreparedPage>& Report::pages() const { return d_->pages; }

void Report::clearPrepared() {
    d_->pages.clear();
    d_->preparedGeneration = 0;
}

void Report::setPrinter(int index) { d_->printer.select(index); }
int Report::printerIndex() const { return d_->printer.index(); }
ReportPrinter& Report::printer() { return d_->printer; }

bool Report::changePrinter(int oldIndex, int newIndex) {
    try {
        d_->printer.select(newIndex);
        return true;
    } catch (const std::exception& e) {
        show_error(e.what());
        try {
            d_->printer.select(oldIndex);
        } catch (...) {
        }
        return false;
    }
}

bool Report::canRebuild() const {
    return d_->loaded && d_->preparedGeneration != 0 && d_->preparedGeneration == d_->templateGeneration;
}

bool Report::printPrepared(int first, int last, int copies, bool collate) {
    return d_->printer.print(d_->pages, first - 1, last - 1, copies, collate, d_->title);
}

}  // namespace tb::report

#include "ui/report/page_view.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/base/messages.h"
#include "platform/report/report_text.h"
#include "ui/markup/draw_helpers.h"
#include "ui/report/dialogs_ex.h"
#include "ui/report/page_writers.h"
#include "ui/report/picture_files.h"
#include "ui/report/platform_printer.h"
#include "ui/report/print_dialog_ex.h"
#include "ui/vcl/image_list.h"

namespace tb {

using report::tr_text;

namespace {

constexpr double twips_per_zoom_inch = 1440.0 * 100.0;
const QColor frame_grey(0x55, 0x55, 0x55);

}  // namespace

const std::vector<int>& t_preview::zoom_steps() {
    static const std::vector<int> steps{500, 200, 150, 100, 75, 50, 25, 10};
    return steps;
}

QCursor t_preview::pan_cursor() { return QCursor(Qt::OpenHandCursor); }

QCursor t_preview::zoom_cursor() {
    // A magnifying glass with its hot spot in the lens.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.drawLine(QPointF(17, 17), QPointF(27, 27));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(17, 17), QPointF(27, 27));
    p.end();
    return QCursor(pm, 11, 11);
}

t_preview::t_preview(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    update_bars();
}

t_preview::~t_preview() = default;

// ----- geometry -----

double t_preview::dpi_x() const { return std::max(1, viewport()->logicalDpiX()); }
double t_preview::dpi_y() const { return std::max(1, viewport()->logicalDpiY()); }
int t_preview::to_px_x(double twips) const { return static_cast<int>(std::lround(twips * dpi_x() * zoom_ / twips_per_zoom_inch)); }
int t_preview::to_px_y(double twips) const { return static_cast<int>(std::lround(twips * dpi_y() * zoom_ / twips_per_zoom_inch)); }

int t_preview::offset_x() const { return std::max(0, viewport()->width() - to_px_x(doc_w_)) / 2; }
int t_preview::offset_y() const {
    if (kind_ == 1) return 0;
    return std::max(0, viewport()->height() - to_px_y(doc_h_)) / 2;
}

int t_preview::clamp_zoom(int percent) const { return std::clamp(percent, kind_ == 1 ? 5 : 10, 1000); }

void t_preview::set_source(t_objpreview* source) {
    source_ = source;
    layout();
    const int n = page_count();
    current_ = n ? std::clamp(current_, 0, n - 1) : 0;
    shown_ = n ? std::clamp(shown_, 0, n - 1) : 0;
    saved_page_ = -1;
    update_bars();
    viewport()->update();
}

void t_preview::layout() {
    pages_.clear();
    hgap_ = hgap_px_ * units_per_inch / dpi_x();
    vgap_ = vgap_px_ * units_per_inch / dpi_y();
    double y = vgap_, w = 0;
    const int n = source_ ? source_->pagecount() : 0;
    for (int i = 0; i < n; ++i) {
        page_entry e;
        e.width = source_->pagewidth(i) * units_per_inch / dpi_x();
        e.height = source_->pageheight(i) * units_per_inch / dpi_y();
        e.top = y;
        w = std::max(w, e.width + hgap_);
        y += e.height + vgap_;
        pages_.push_back(e);
    }
    doc_w_ = n ? w + hgap_ : 0;
    doc_h_ = n ? y : 0;
    for (page_entry& e : pages_) e.left = (doc_w_ - e.width) / 2;
}

void t_preview::set_view_kind(int kind) {
    kind_ = kind == 1 ? 1 : 0;
    setHorizontalScrollBarPolicy(kind_ == 1 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    zoom_ = clamp_zoom(zoom_);
    update_bars();
    viewport()->update();
}

void t_preview::set_gaps(int horizontal, int vertical) {
    hgap_px_ = horizontal;
    vgap_px_ = vertical;
    if (source_) set_source(source_);
}

void t_preview::set_color(vcl::tcolor color) {
    color_ = color;
    viewport()->update();
}

void t_preview::update_bars() {
    const int cw = viewport()->width(), ch = viewport()->height();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const int hmax = kind_ == 1 ? 0 : std::max(0, to_px_x(doc_w_) + 1 - cw);
    const int vmax = std::max(0, to_px_y(doc_h_) + 1 - ch);
    h->setRange(0, hmax);
    h->setPageStep(std::max(cw - 10, 1));
    h->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('W')) * zoom_ / 100));
    h->setEnabled(hmax > 0);
    v->setRange(0, vmax);
    v->setPageStep(std::max(ch - 10, 1));
    v->setSingleStep(std::max(1, to_px_y(200)));
    v->setEnabled(vmax > 0);
}

QPoint t_preview::scroll_pos() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void t_preview::set_scroll_pos(QPoint pos) {
    horizontalScrollBar()->setValue(pos.x());
    verticalScrollBar()->setValue(pos.y());
}

QRect t_preview::page_rect(int page) const {
    if (page < 0 || page >= page_count()) return {};
    const page_entry& e = pages_[static_cast<std::size_t>(page)];
    const QPoint s = scroll_pos();
    return QRect(to_px_x(e.left) + offset_x() - s.x(), to_px_y(e.top) + offset_y() - s.y(), to_px_x(e.width),
                 to_px_y(e.height));
}

QPointF t_preview::device_to_logical(QPoint device) const {
    const QPoint s = scroll_pos();
    return {(device.x() - offset_x() + s.x()) * twips_per_zoom_inch / (dpi_x() * zoom_),
            (device.y() - offset_y() + s.y()) * twips_per_zoom_inch / (dpi_y() * zoom_)};
}

int t_preview::page_at(QPoint device) const {
    const double y = device_to_logical(device).y();
    for (int i = 0; i < page_count(); ++i) {
        const page_entry& e = pages_[static_cast<std::size_t>(i)];
        if (y >= e.top - vgap_ / 2 && y < e.top + e.height + vgap_ / 2) return i;
    }
    return -1;
}

// ----- zoom -----

void t_preview::set_zoom(int percent, bool repaint) {
    const int p = clamp_zoom(percent);
    if (p != zoom_) {
        zoom_ = p;
        update_bars();
        if (repaint) viewport()->update();
    }
    if (OnZoomChange) OnZoomChange();
}

void t_preview::zoom_at(int percent, QPointF logical, QPoint device) {
    const int old = zoom_;
    set_zoom(percent, false);
    if (zoom_ == old) return;
    if (kind_ == 0) horizontalScrollBar()->setValue(to_px_x(logical.x()) + offset_x() - device.x());
    verticalScrollBar()->setValue(to_px_y(logical.y()) + offset_y() - device.y());
    update_bars();
    viewport()->update();
}

void t_preview::zoom_centre(int percent) {
    const QPoint centre(viewport()->width() / 2, viewport()->height() / 2);
    zoom_at(percent, device_to_logical(centre), centre);
}

int t_preview::zoom_up() const {
    int best = zoom_;
    for (int s : zoom_steps())
        if (s > zoom_ && (best == zoom_ || s < best)) best = s;
    return best;
}

int t_preview::zoom_down() const {
    int best = zoom_;
    for (int s : zoom_steps())
        if (s < zoom_ && (best == zoom_ || s > best)) best = s;
    return best;
}

int t_preview::fit_width_zoom() const {
    if (!source_ || current_ < 0 || current_ >= page_count()) return 100;
    return static_cast<int>(static_cast<double>(viewport()->width()) / (source_->pagewidth(current_) + 2 * hgap_px_) * 100);
}

int t_preview::fit_height_zoom() const {
    if (!source_ || current_ < 0 || current_ >= page_count()) return 100;
    return static_cast<int>(static_cast<double>(viewport()->height()) / (source_->pageheight(current_) + 2 * vgap_px_) *
                            100);
}

int t_preview::whole_page_zoom() const { return std::min(fit_width_zoom(), fit_height_zoom()); }

int t_preview::thumbnail_zoom() const {
    if (pages_.empty()) return 100;
    double sum = 0;
    for (const page_entry& e : pages_) sum += e.width + e.height;
    const double side = sum / (2.0 * static_cast<double>(pages_.size()));
    if (side <= 0) return 100;
    const int z = static_cast<int>(std::lround(100.0 * (120.0 / dpi_x()) / (side / units_per_inch)));
    return std::clamp(z, 10, 100);
}

// ----- pages and position -----

void t_preview::set_current_page(int page, bool select) {
    const int n = page_count();
    if (n == 0) return;
    page = std::clamp(page, 0, n - 1);
    const int old = current_;
    shown_ = page;
    if (select) current_ = page;
    if (OnPageChange) OnPageChange();
    if (current_ != old) viewport()->update();
}

void t_preview::go_to_page(int page, unsigned options) {
    const int n = page_count();
    if (n == 0) return;
    page = std::clamp(page, 0, n - 1);
    const page_entry& e = pages_[static_cast<std::size_t>(page)];
    const QPoint now = scroll_pos();
    QPoint target = now;
    if (options & gp_top)
        target.setY(to_px_y(e.top - vgap_ / 2));
    else if (options & gp_centre_vertical)
        target.setY(to_px_y(e.top + e.height / 2 + vgap_ / 2) - viewport()->height() / 2);
    if (options & gp_left)
        target.setX(to_px_x(e.left - hgap_));
    else if (options & gp_centre_horizontal)
        target.setX(to_px_x(e.left + e.width / 2) - viewport()->width() / 2);
    if (target == now) return;
    if (target.y() != now.y()) verticalScrollBar()->setValue(target.y());
    if (target.x() != now.x() && kind_ == 0) horizontalScrollBar()->setValue(target.x());
}

void t_preview::after_scroll() {
    if (kind_ != 0 || page_count() == 0) return;
    const int p = page_at(QPoint(viewport()->width() / 2, viewport()->height() / 2));
    if (p >= 0) set_current_page(p, false);
}

void t_preview::scrollContentsBy(int, int) {
    viewport()->update();
    after_scroll();
}

void t_preview::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    update_bars();
    viewport()->update();
}

// ----- painting -----

QRect t_preview::label_rect(const QRect& page, int number) const {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(15);
    const QFontMetrics fm(f);
    const QString text = QStringLiteral(" %1 ").arg(number);
    const int w = fm.horizontalAdvance(text), h = fm.height();
    return QRect(page.left() + (page.width() - w) / 2, page.top() + page.height() - h / 2, w, h);
}

void t_preview::paint_label(QPainter& p, const QRect& page, int number) {
    const QRect box = label_rect(page, number);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, vcl::to_qcolor(vcl::clBtnFace));
    p.fillRect(box, g);
    p.setPen(frame_grey);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(128, 0, 0));
    p.drawText(box, Qt::AlignCenter, QStringLiteral(" %1 ").arg(number));
}

void t_preview::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), vcl::to_qcolor(color_));
    if (!source_) return;
    const QRect client = viewport()->rect();
    for (int i = 0; i < page_count(); ++i) {
        const QRect page = page_rect(i);
        QRect reach = page.adjusted(-2, -2, 2, 2);
        if (kind_ == 1) reach = reach.united(label_rect(page, i + 1));
        if (!reach.intersects(client)) continue;
        if (highlight && i == current_)
            p.fillRect(page.adjusted(-2, -2, 2, 2), vcl::to_qcolor(vcl::clHighlight));
        else
            p.fillRect(page.adjusted(-1, -1, 1, 1), frame_grey);
        const report::Graphic g = source_->pagegraphic(i);
        if (g.isMetafile() || g.isEmpty()) p.fillRect(page, Qt::white);
        if (!g.isEmpty()) {
            p.save();
            p.setClipRect(page);
            g.draw(p, QRectF(page));
            p.restore();
        }
        if (kind_ == 1) paint_label(p, page, i + 1);
    }
}

// ----- mouse and keys -----

bool t_preview::viewportEvent(QEvent* e) { return QAbstractScrollArea::viewportEvent(e); }

void t_preview::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        context_menu(at.x(), at.y(), true);
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    setFocus();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    int mode = tool_mode_ == 2 ? (shift ? 1 : 2) : (shift ? 2 : 1);
    if (kind_ == 1 && mode == 2) mode = 1;
    drag_ = mode;
    viewport()->setCursor(mode == 1 ? pan_cursor() : zoom_cursor());
    drag_point_ = at;
    drag_logical_ = device_to_logical(at);
    drag_scroll_ = scroll_pos();
    drag_zoom_ = zoom_;
    drag_mods_ = e->modifiers();
    const int page = page_at(at);
    if (page >= 0) set_current_page(page, true);
}

void t_preview::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (drag_) {
        if (e->buttons() != Qt::LeftButton || e->modifiers() != drag_mods_)
            end_drag();
        else if (drag_ == 1)
            set_scroll_pos(drag_scroll_ - (at - drag_point_));
        else
            zoom_at(drag_zoom_ + (drag_point_.y() - at.y()), drag_logical_, drag_point_);
    }
    if (kind_ == 0) {
        const int page = page_at(at);
        if (page >= 0 && page != shown_) set_current_page(page, false);
    }
}

void t_preview::mouseReleaseEvent(QMouseEvent*) { end_drag(); }

void t_preview::end_drag() {
    drag_ = 0;
    viewport()->unsetCursor();
}

void t_preview::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || kind_ != 0 || page_count() == 0) return;
    end_drag();
    if (saved_page_ >= 0 && saved_page_ == current_) {
        const int page = saved_page_;
        const QPoint scroll = saved_scroll_;
        saved_page_ = -1;
        set_zoom(saved_zoom_, true);
        set_current_page(page, true);
        set_scroll_pos(scroll);
    } else {
        saved_zoom_ = zoom_;
        saved_page_ = current_;
        saved_scroll_ = scroll_pos();
        set_zoom(whole_page_zoom(), true);
        go_to_page(current_, gp_centre_vertical | gp_centre_horizontal);
    }
    viewport()->update();
}

void t_preview::wheelEvent(QWheelEvent* e) {
    if (drag_ || page_count() == 0) return;
    const int delta = e->angleDelta().y();
    if (delta == 0) return;
    set_current_page(current_ + (delta < 0 ? 1 : -1), true);
    go_to_page(current_, kind_ == 0 ? (gp_top | gp_keep_horizontal) : (gp_centre_vertical | gp_keep_horizontal));
    e->accept();
}

void t_preview::keyPressEvent(QKeyEvent* e) {
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (e->key()) {
        case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case Qt::Key_Home: v->setValue(0); break;
        case Qt::Key_End: v->setValue(v->maximum()); break;
        default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    e->accept();
}

// ----- context menu -----

QMenu* t_preview::context_menu(int x, int y, bool show) {
    if (!menu_) menu_ = new QMenu(this);
    menu_->clear();
    const int n = page_count();
    const QPoint at(x, y);
    auto add = [&](const QString& text, int tag, bool enabled, int image = -1) {
        QAction* a = menu_->addAction(text);
        a->setData(tag);
        a->setEnabled(enabled);
        if (image >= 0 && images_ && image < images_->count())
            a->setIcon(QIcon(QPixmap::fromImage(images_->picture(image))));
        QObject::connect(a, &QAction::triggered, this, [this, tag, at] { menu_action(tag, at); });
        return a;
    };
    add(tr_text("Первая страница", "First page"), 1, n > 1);
    add(tr_text("Последняя страница", "Last page"), 2, n > 1);
    add(tr_text("Печать текущей страницы", "Print current page"), 3, n >= 1, 0);
    add(tr_text("Сохранить страницу как...", "Save page as..."), 8, n >= 1);
    menu_->addSeparator()->setData(0);
    if (kind_ == 0) {
        add(tr_text("Увеличить", "Zoom in"), 4, zoom_up() != zoom_, 1);
        add(tr_text("Уменьшить", "Zoom out"), 5, zoom_down() != zoom_, 2);
        add(tr_text("Актуальный размер", "Actual size"), 6, n >= 1);
        add(tr_text("Страница целиком", "Whole page"), 7, n >= 1);
    } else {
        const int tz = thumbnail_zoom();
        const QString names[3] = {tr_text("Мелкие", "Small"), tr_text("Средние", "Medium"), tr_text("Большие", "Large")};
        for (int k = 0; k < 3; ++k) {
            QAction* a = add(names[k], 10 + k, true);
            a->setCheckable(true);
            a->setChecked(zoom_ == tz + (k - 1) * 10);
        }
    }
    if (show) menu_->popup(viewport()->mapToGlobal(at));
    return menu_;
}

void t_preview::menu_action(int tag, QPoint at) {
    const int n = page_count();
    switch (tag) {
        case 1:
        case 2:
            if (n == 0) return;
            set_current_page(tag == 1 ? 0 : n - 1, true);
            go_to_page(current_, gp_centre_vertical | gp_centre_horizontal);
            break;
        case 3:
            if (source_ && n > 0) source_->print(current_ + 1, current_ + 1, 1, true);
            break;
        case 4: zoom_at(zoom_up(), device_to_logical(at), at); break;
        case 5: zoom_at(zoom_down(), device_to_logical(at), at); break;
        case 6:
        case 7:
            zoom_at(tag == 6 ? 100 : whole_page_zoom(), device_to_logical(at), at);
            go_to_page(current_, gp_centre_vertical | gp_centre_horizontal);
            viewport()->update();
            break;
        case 8:
            if (source_ && n > 0) {
                QString name;
                source_->pagefilename(current_, name);
                save_page_as(source_->pagegraphic(current_), name);
            }
            break;
        case 10:
        case 11:
        case 12:
            set_zoom(thumbnail_zoom() + (tag - 11) * 10, true);
            go_to_page(current_, gp_centre_vertical | gp_centre_horizontal);
            break;
        default: break;
    }
}

// ----- printing -----

void t_preview::print() {
    if (!source_) return;
    const int count = source_->pagecount();
    TPrintExDialog d;
    d.Copies = 1;
    d.Collate = true;
    d.PrintRange = TPrintExDialog::prAllPages;
    d.FromPage = 1;
    d.ToPage = count;
    d.MinPage = 1;
    d.MaxPage = count;
    d.Options = TPrintExDialog::poPageNums | TPrintExDialog::poWarning;
    d.Owner = dialog_owner_ ? dialog_owner_.data() : this;
    const int old = platform_printer().index();
    if (!d.Execute()) return;
    const int now = platform_printer().index();
    if (now != old && source_->canrebuild()) {
        if (!source_->changeprinter(old, now)) return;
        source_->prepare();
        set_source(source_);
        viewport()->update();
        if (OnPagesRebuilt) OnPagesRebuilt();
    }
    int first = 1, last = source_->pagecount();
    if (d.PrintRange == TPrintExDialog::prPageNums) {
        first = d.FromPage;
        last = d.ToPage;
    } else if (d.PrintRange == TPrintExDialog::prCurrentPage) {
        first = last = current_ + 1;
    }
    source_->print(first, last, d.Copies, d.Collate);
}

// ----- saving a page -----

void save_page_as(const report::Graphic& picture, const QString& default_name) {
    TSaveViewDialog dlg;
    dlg.Filter = picture_filter();
    dlg.Options = ofHideReadOnly | ofOverwritePrompt | ofPathMustExist;
    dlg.setFileName(default_name);
    if (!dlg.Execute()) return;
    const QString name = dlg.FileName();
    const QString ext = QFileInfo(name).suffix().toLower();
    auto refuse = [] {
        show_warning((tr_text("Ошибка при сохранении изображения.  ", "Error while saving the picture.  ") +
                      QStringLiteral("\n\n") +
                      tr_text("Неизвестный или не совместимый формат файла.  ", "Unknown or incompatible file format.  "))
                         .toStdString());
    };
    if (ext == u"bmp")
        save_bmp_file(graphic_bitmap(picture), name);
    else if (ext == u"jpg" || ext == u"jpeg")
        save_jpeg_file(graphic_bitmap(picture), name);
    else if (ext == u"gif")
        save_gif_file(graphic_bitmap(picture), name);
    else if (ext == u"emf" || ext == u"wmf") {
        if (!picture.isMetafile() || picture.isEmpty()) return refuse();
        const QImage bitmap = graphic_bitmap(picture);
        if (ext == u"emf")
            save_emf_file(bitmap, name);
        else
            save_wmf_file(bitmap, name);
    } else {
        refuse();
    }
}

}  // namespace tb

#include "ui/report/preview_window.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include "platform/report/report_text.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/controls/virtual_panel.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

using report::tr_text;

namespace {

enum glyph { g_zoom_in, g_zoom_out, g_thumbs, g_pan, g_zoom_tool };

// The glyphs of the buttons without a shared picture, 24 x 24.
QImage preview_glyph(glyph which) {
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x40, 0x60);
    switch (which) {
        case g_zoom_in:
        case g_zoom_out:
        case g_zoom_tool:
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(0xE8, 0xF0, 0xFF));
            p.drawEllipse(QRectF(3, 3, 13, 13));
            p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(15, 15), QPointF(21, 21));
            p.setPen(QPen(ink, 1.6));
            if (which != g_zoom_tool) p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
            if (which == g_zoom_in) p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
            break;
        case g_thumbs:
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::white);
            for (int y : {2, 13}) {
                p.drawRect(QRectF(3.5, y + 0.5, 7, 9));
                p.drawRect(QRectF(13.5, y + 0.5, 7, 9));
            }
            break;
        case g_pan: {
            p.setPen(QPen(ink, 1.5));
            p.setBrush(QColor(0xFF, 0xE8, 0xC8));
            QPainterPath hand;
            hand.addRoundedRect(QRectF(5, 10, 14, 11), 3, 3);
            for (int k = 0; k < 4; ++k) hand.addRoundedRect(QRectF(5 + k * 3.5, 3 + (k == 0 || k == 3 ? 2 : 0), 3, 10), 1.5, 1.5);
            p.drawPath(hand.simplified());
            break;
        }
    }
    p.end();
    return img;
}

QImage small(const QImage& img) { return img.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation); }

}  // namespace

TV_frPreview::TV_frPreview(QWidget* owner) : TV_CustFormX(owner) {
    setName(QStringLiteral("frPreview"));
    SetFreeOnClose(false);
    SetGridLayouts(false);
    set_border_icons(vcl::biSystemMenu | vcl::biMaximize);
    set_position(vcl::poDesigned);
    resize(800, 600);

    PanlX1 = make<TVirtualPanel>(this, "PanlX1");
    PanlX1->setAreaStyle(asVGradient);
    PanlX1->setUseThemes(true);
    PanlX1->setFixedHeight(41);
    PanlX1->setAlign(vcl::alTop);

    int x = 4;
    auto button = [&](const char* name, const QString& hint, const QImage& glyph, int width) {
        auto* b = make<TButnX>(PanlX1, name);
        b->setFlat(true);
        b->setToolTip(hint);
        b->setGlyph(glyph);
        b->setGeometry(x, 4, width, 32);
        x += width;
        return b;
    };
    auto separator = [&] { x += 8; };
    BT_Exit = button("BT_Exit", tr_text("Выход  <b>Ctrl+Q", "Exit  <b>Ctrl+Q"), tool_glyph(tgExit), 32);
    separator();
    BT_Prnt = button("BT_Prnt", tr_text("Печать  <b>Ctrl+P", "Print  <b>Ctrl+P"), tool_glyph(tgPrint), 32);
    separator();
    BT_Tumb = button("BT_Tumb", tr_text("Эскизы", "Thumbnails"), preview_glyph(g_thumbs), 32);
    BT_Tumb->setGroupIndex(1);
    BT_Tumb->setAllowAllUp(true);
    separator();
    BT_ZmOu = button("BT_ZmOu", tr_text("Уменьшить", "Zoom out"), preview_glyph(g_zoom_out), 23);
    CB_Zoom = make<TCombX>(PanlX1, "CB_Zoom");
    CB_Zoom->setEditable(true);
    CB_Zoom->setInsertPolicy(QComboBox::NoInsert);
    CB_Zoom->setMaxVisibleItems(20);
    CB_Zoom->lineEdit()->setMaxLength(20);
    CB_Zoom->setGeometry(x + 2, 10, 70, 21);
    x += 74;
    BT_ZmIn = button("BT_ZmIn", tr_text("Увеличить", "Zoom in"), preview_glyph(g_zoom_in), 23);
    separator();
    BT_Mdmv = button("BT_Mdmv", tr_text("Перемещение", "Move"), preview_glyph(g_pan), 32);
    BT_Mdzm = button("BT_Mdzm", tr_text("Изменение масштаба", "Zoom"), preview_glyph(g_zoom_tool), 32);
    BT_Mdmv->setGroupIndex(2);
    BT_Mdzm->setGroupIndex(2);
    BT_Mdmv->setDown(true);

    PanlX4 = make<TVirtualPanel>(this, "PanlX4");
    PanlX4->setAreaStyle(asVGradient);
    PanlX4->setUseThemes(true);
    PanlX4->setFixedHeight(20);
    PanlX4->setAlign(vcl::alBottom);
    LB_Page = make<TLablX>(PanlX4, "LB_Page");
    LB_Page->setGeometry(8, 2, 120, 16);
    LB_Pags = make<TLablX>(PanlX4, "LB_Pags");
    LB_Pags->setGeometry(136, 2, 120, 16);

    PN_Tmbn = make<TVirtualPanel>(this, "PN_Tmbn");
    PN_Tmbn->setBevelOuter(bvNone);
    PN_Tmbn->setResized(true);
    PN_Tmbn->resize(217, PN_Tmbn->height());
    PN_Tmbn->setAlign(vcl::alLeft);

    PN_Dlgs = make<TVirtualPanel>(this, "PN_Dlgs");
    PN_Dlgs->setColor(vcl::clWhite);
    PN_Dlgs->setGeometry(0, 0, 25, 25);
    PN_Dlgs->hide();

    IL_Pop.add(small(tool_glyph(tgPrint)));
    IL_Pop.add(small(preview_glyph(g_zoom_in)));
    IL_Pop.add(small(preview_glyph(g_zoom_out)));

    page_view = make<t_preview>(this, "page_view");
    vcl::set_align(page_view, vcl::alClient);
    page_view->OnPageChange = [this] { view_page_changed(); };
    page_view->OnZoomChange = [this] { view_zoom_changed(); };
    page_view->OnPagesRebuilt = [this] { view_pages_rebuilt(); };

    thumbnails = make<t_preview>(PN_Tmbn, "thumbnails");
    thumbnails->set_view_kind(1);
    thumbnails->set_gaps(1, 110);
    thumbnails->set_color(blend_colors(vcl::color_to_rgb(vcl::clAppWorkSpace), vcl::clWhite, 40));
    vcl::set_align(thumbnails, vcl::alClient);

    BT_Exit->OnClick = [this](TVirtualSpeedButton*) { BT_ExitClick(); };
    BT_Prnt->OnClick = [this](TVirtualSpeedButton*) { BT_PrntClick(); };
    BT_Tumb->OnClick = [this](TVirtualSpeedButton*) { BT_TumbClick(); };
    BT_ZmIn->OnClick = [this](TVirtualSpeedButton*) { BT_ZmInClick(); };
    BT_ZmOu->OnClick = [this](TVirtualSpeedButton*) { BT_ZmOuClick(); };
    BT_Mdmv->OnClick = [this](TVirtualSpeedButton*) { BT_MdzmClick(); };
    BT_Mdzm->OnClick = [this](TVirtualSpeedButton*) { BT_MdzmClick(); };
    QObject::connect(CB_Zoom, &QComboBox::activated, this, [this](int) { CB_ZoomClick(); });
    CB_ZoomDropDown();
    CB_Zoom->installEventFilter(this);
    CB_Zoom->lineEdit()->installEventFilter(this);
    FormCreated();
}

TV_frPreview::~TV_frPreview() {
    // The views must not call back into a window being taken down.
    page_view->OnPageChange = nullptr;
    page_view->OnZoomChange = nullptr;
    page_view->OnPagesRebuilt = nullptr;
    thumbnails->OnPageChange = nullptr;
}

void TV_frPreview::ShowPreview(t_objpreview* source) {
    source_ = source;
    activated_ = false;
    CB_Zoom->clear();
    for (int step : t_preview::zoom_steps()) CB_Zoom->addItem(QString::number(step) + QStringLiteral("%"));
    CB_Zoom->addItem(tr_text("По ширине страницы", "Page width"));
    CB_Zoom->addItem(tr_text("Страница целиком", "Whole page"));
    PN_Tmbn->setVisible(BT_Tumb->Down());

    QString title;
    if (source) source->title(title);
    setCaption(title + tr_text(" (просмотр)", " (preview)"));
    LB_Page->clear();
    LB_Pags->clear();

    page_view->set_images(&IL_Pop);
    page_view->set_source(source);
    show_zoom_text();
    page_view->setFocus();

    thumbnails->set_images(&IL_Pop);
    thumbnails->set_source(source);
    thumbnails->set_zoom(thumbnails->thumbnail_zoom(), true);
    thumbnails->OnPageChange = [this] { strip_page_changed(); };

    set_window_state(vcl::wsNormal);
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
    setGeometry(0, 0, screen.width(), screen.height());
    show_modal();
}

// ----- notifications -----

void TV_frPreview::view_page_changed() {
    const int count = page_view->page_count();
    LB_Page->setText(tr_text("Стр. ", "Page ") + QString::number(page_view->current_page() + 1));
    LB_Pags->setText(QString::number(page_view->shown_page() + 1) + QStringLiteral("/") + QString::number(count));
    if (thumbnails->source() && !strip_driving_ && thumbnails->current_page() != page_view->current_page()) {
        strip_quiet_ = true;
        thumbnails->set_current_page(page_view->current_page(), true);
        thumbnails->go_to_page(page_view->current_page(), gp_centre_vertical | gp_centre_horizontal);
        strip_quiet_ = false;
    }
}

void TV_frPreview::view_zoom_changed() { show_zoom_text(); }

void TV_frPreview::view_pages_rebuilt() {
    thumbnails->set_source(source_);
    thumbnails->viewport()->update();
}

void TV_frPreview::strip_page_changed() {
    if (strip_quiet_) return;
    strip_driving_ = true;
    page_view->set_current_page(thumbnails->current_page(), true);
    page_view->go_to_page(thumbnails->current_page(), gp_top | gp_centre_horizontal);
    strip_driving_ = false;
}

void TV_frPreview::show_zoom_text() { CB_Zoom->setEditText(QString::number(page_view->zoom()) + QStringLiteral("%")); }

// ----- handlers -----

void TV_frPreview::BT_ExitClick() { close(); }

void TV_frPreview::BT_PrntClick() {
    page_view->set_dialog_owner(PN_Dlgs);
    page_view->print();
}

void TV_frPreview::BT_TumbClick() {
    PN_Tmbn->setVisible(BT_Tumb->Down());
    page_view->setFocus();
}

void TV_frPreview::BT_ZmInClick() { page_view->zoom_centre(page_view->zoom_up()); }
void TV_frPreview::BT_ZmOuClick() { page_view->zoom_centre(page_view->zoom_down()); }

void TV_frPreview::BT_MdzmClick() {
    if (BT_Mdmv->Down())
        page_view->set_tool_mode(1);
    else if (BT_Mdzm->Down())
        page_view->set_tool_mode(2);
}

void TV_frPreview::CB_ZoomClick() {
    const QString text = CB_Zoom->currentText();
    int zoom;
    if (text == CB_Zoom->itemText(8))
        zoom = page_view->fit_width_zoom();
    else if (text == CB_Zoom->itemText(9))
        zoom = page_view->whole_page_zoom();
    else {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("[0-9]+")).match(text);
        zoom = m.hasMatch() ? m.captured(0).left(9).toInt() : 0;
    }
    const int page = page_view->current_page();
    page_view->zoom_centre(zoom);
    page_view->set_current_page(page, true);
    QPointer<TV_frPreview> self(this);
    QTimer::singleShot(10, this, [self] {
        if (self) self->page_view->setFocus();
    });
}

bool TV_frPreview::CB_ZoomKeyDown(int key) {
    if (key != vcl::VK_RETURN) return false;
    CB_ZoomClick();
    page_view->setFocus();
    return true;
}

bool TV_frPreview::CB_ZoomKeyPress(QChar c) { return c.isNull() || !c.isPrint() || (c >= u'0' && c <= u'9'); }

void TV_frPreview::CB_ZoomDropDown() { CB_Zoom->view()->setMinimumWidth(130); }

void TV_frPreview::CB_ZoomExit() { show_zoom_text(); }

void TV_frPreview::FormActivate() { activated_ = true; }

void TV_frPreview::FormResize() {
    PN_Dlgs->move(width() / 6, height() / 6);
    if (!activated_ && page_view->source()) page_view->go_to_page(0, gp_top | gp_centre_horizontal);
}

void TV_frPreview::FormShow() { FormResize(); }

void TV_frPreview::GetHelpPage(std::string& page) { page = help_file_.toStdString(); }

void TV_frPreview::ShortcutControl(int key, unsigned shift, QWidget*& control) {
    // Esc leaves the preview as it leaves any dialog; while the zoom list is
    // dropped it only closes the list.
    if (key == vcl::VK_ESCAPE && shift == 0 && !CB_Zoom->view()->isVisible()) control = BT_Exit;
    if (shift != ss_ctrl) return;
    if (key == 'P') control = BT_Prnt;
    if (key == 'Q') control = BT_Exit;
}

// ----- events -----

void TV_frPreview::resizeEvent(QResizeEvent* e) {
    TV_CustFormX::resizeEvent(e);
    FormResize();
}

void TV_frPreview::showEvent(QShowEvent* e) {
    TV_CustFormX::showEvent(e);
    FormShow();
}

void TV_frPreview::changeEvent(QEvent* e) {
    TV_CustFormX::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TV_frPreview::eventFilter(QObject* watched, QEvent* e) {
    if (watched == CB_Zoom || watched == CB_Zoom->lineEdit()) {
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (vcl::is_enter(k->key()) && CB_ZoomKeyDown(vcl::VK_RETURN)) return true;
                const QString text = k->text();
                if (!text.isEmpty() && !CB_ZoomKeyPress(text.at(0))) return true;
                break;
            }
            case QEvent::FocusOut:
                if (!CB_Zoom->view()->isVisible()) CB_ZoomExit();
                break;
            default: break;
        }
    }
    return TV_CustFormX::eventFilter(watched, e);
}

}  // namespace tb

#include "ui/controls/comb_m.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "core/base/formats.h"
#include "ui/controls/combo_popups.h"
#include "ui/controls/popup_list.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

namespace {

constexpr TEditButtonType button_order[] = {ebtDropList, ebtEllipsis, ebtOpen, ebtUser};
constexpr int rows_when_all = 15;

// The picture centred in the rectangle, the colour of its top-left pixel
// transparent; greyed on the button face when disabled.
void draw_centred(vcl::Canvas& c, const QImage& picture, const QRect& r, bool enabled) {
    if (picture.isNull() || r.isEmpty()) return;
    QImage glyph = picture;
    if (!enabled) disabled_bitmap(glyph, vcl::clBtnFace);
    const int x = r.left() + (r.width() - glyph.width()) / 2;
    const int y = r.top() + (r.height() - glyph.height()) / 2;
    c.DrawTransparent(Rect{x, y, x + glyph.width(), y + glyph.height()}, glyph);
}

}  // namespace

TCombM::TCombM(QWidget* parent) : TVirtualEdit(parent) {
    setFont(vcl::default_control_font());
    setFocusPolicy(Qt::StrongFocus);
    setColor(vcl::clWindow);
    setStyle(csDropDownList);
    setEditButtons({ebtDropList});
    resize(200, 25);
}

TCombM::~TCombM() = default;

// ---- the popups ----

TPopupListbox* TCombM::list() {
    if (!list_) {
        list_ = new TPopupListbox(this);
        list_->OnMouseUp = [this](QObject*, Qt::MouseButton button, QPoint p) {
            if (button != Qt::LeftButton) return;
            CloseUp(list_->viewport()->rect().contains(p));
        };
    }
    return list_;
}

TPopupDate* TCombM::calendar() {
    if (!calendar_) {
        calendar_ = new TPopupDate(this);
        calendar_->OnSelect = [this](QObject*) { CloseUp(true); };
        calendar_->OnReleaseOutside = [this] { CloseUp(false); };
    }
    return calendar_;
}

// ---- the table ----

void TCombM::settable(TMemoTableX* table, const std::string& field) { list()->settable(table, field); }

void TCombM::locate(const std::string& field, const std::string& value) {
    TPopupListbox* l = list();
    l->locate(field, value);
    const int i = l->ItemIndex();
    setText(i >= 0 ? l->ItemText(i) : QString());
}

std::string TCombM::getfield(const std::string& field) {
    TPopupListbox* l = list();
    const QString t = text();
    const int i = l->ItemIndex();
    if (!(i >= 0 && l->ItemText(i) == t)) l->setItemIndex(l->FindText(t));
    return l->getfield(field);
}

void TCombM::showcurrent() {
    if (!list_ || !list_->table()) return;
    const int i = list_->ItemIndex();
    if (i >= 0) setText(list_->ItemText(i));
}

void TCombM::layout_list() {
    TPopupListbox* l = list();
    l->setFont(font());
    l->setColor(color_);
    const QFontMetrics fm(font());
    const int ih = fm.height() + 2;
    l->setItemHeight(ih);
    const int n = l->Count();
    int rows = drop_down_count_ > 0 && drop_down_count_ <= n ? drop_down_count_ : n;
    if (rows == 0) rows = 1;
    if (drop_down_count_ == 0 && rows > rows_when_all) rows = rows_when_all;
    const int b = l->BorderSize();
    l->setMinTrackHeight(ih + 2 * b);
    l->setMaxTrackHeight(std::max(1, n) * ih + 2 * b);
    l->setMinTrackWidth(width());
    int w = width();
    const int h = rows * ih + 2 * b;

    const QString t = text();
    const int sel = t.isEmpty() ? -1 : l->FindPrefix(t, true);
    l->setItemIndex(sel);
    l->setTopIndex(std::max(0, sel));

    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, fm.horizontalAdvance(l->ItemText(i) + QStringLiteral("www")));
    const int bar = rows < n ? l->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l) : 0;
    const int client = w - 2 * b - bar;
    if (widest > client) w += widest - client;
    l->resize(w, h);
}

// ---- properties ----

void TCombM::setStyle(TComboStyle s) {
    if (s != csDropDown && s != csDropDownList) s = csDropDown;
    style_ = s;
    setReadOnly(s == csDropDownList);
    update();
}

void TCombM::setEnableEdit(bool on) {
    if (on == enable_edit_) return;
    enable_edit_ = on;
    update();
}

void TCombM::setUserBitmap(const QImage& b) {
    user_bitmap_ = b;
    update();
}

void TCombM::setImageBitmap(const QImage& b) {
    image_bitmap_ = b;
    update();
}

void TCombM::setEditButtons(const TEditButtons& buttons) {
    buttons_ = buttons;
    buttons_.erase(ebtNone);
    setButtonCount(static_cast<int>(buttons_.size()));
    update();
}

void TCombM::setColor(vcl::tcolor c) {
    color_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, vcl::to_qcolor(c));
    setPalette(pal);
}

int TCombM::button_index(TEditButtonType kind) const {
    if (!buttons_.count(kind)) return -1;
    int i = 0;
    for (TEditButtonType k : button_order) {
        if (k == kind) return i;
        if (buttons_.count(k)) ++i;
    }
    return -1;
}

TEditButtonType TCombM::button_kind(int index) const {
    if (index < 0) return ebtNone;
    int i = 0;
    for (TEditButtonType k : button_order) {
        if (!buttons_.count(k)) continue;
        if (i == index) return k;
        ++i;
    }
    return ebtNone;
}

// ---- the edit's operations ----

bool TCombM::drop_pressed() const {
    const int drop = button_index(ebtDropList);
    return drop >= 0 && PressedButton() == drop;
}

void TCombM::ButtonDown() {
    TVirtualEdit::ButtonDown();
    if (!drop_pressed()) return;
    const std::string t = text().toStdString();
    tdatetime d = 0;
    switch (Typed()) {
        case etdText: {
            TPopupListbox* l = list();
            l->refresh(false);
            layout_list();
            saved_index_ = l->ItemIndex();
            break;
        }
        case etdDate:
            if (try_str_to_date(t, d)) calendar()->setDate(d);
            break;
        case etdDateTime:
            if (try_str_to_datetime(t, d)) calendar()->setDate(d);
            break;
        default: break;
    }
}

void TCombM::ButtonClick() {
    switch (button_kind(PressedButton())) {
        case ebtEllipsis:
            if (OnEllipsisClick) OnEllipsisClick(this);
            break;
        case ebtOpen:
            if (OnOpenClick) OnOpenClick(this);
            break;
        case ebtUser:
            if (OnUserClick) OnUserClick(this);
            break;
        default: break;
    }
}

bool TCombM::CanButtonDown(int index) {
    if (index >= 0 && button_kind(index) == ebtOpen) return true;
    return enable_edit_;
}

void TCombM::GetButtonHint(int index, QString& text) {
    switch (button_kind(index)) {
        case ebtEllipsis: text = QStringLiteral("Выбрать"); break;
        case ebtOpen: text = QStringLiteral("Открыть"); break;
        case ebtUser: text = user_hint_; break;
        default: text.clear(); break;
    }
}

void TCombM::DoDropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCombM::DoCloseUp(bool accept) {
    if (!drop_pressed()) return;
    if (Typed() == etdText) {
        if (!list_) return;
        if (!accept) {
            list_->setItemIndex(saved_index_);
        } else {
            const int i = list_->ItemIndex();
            if (i >= 0) setText(list_->ItemText(i));
        }
    } else if ((Typed() == etdDate || Typed() == etdDateTime) && accept && calendar_) {
        setText(QString::fromStdString(datetime_to_str(calendar_->Date())));
    }
}

bool TCombM::KeyStep(bool down) {
    if (!enable_edit_ || Typed() != etdText || !list_ || button_index(ebtDropList) < 0 || list_->Count() == 0)
        return false;
    const QString t = text();
    const int n = list_->Count();
    int sel = list_->ItemIndex();
    if (sel >= 0 && list_->ItemText(sel) != t) sel = -1;
    int to;
    if (sel >= 0) {
        to = down ? (sel + 1) % n : (sel - 1 + n) % n;
    } else {
        to = list_->FindText(t);
        if (to < 0) to = list_->FindPrefix(t, true);
        if (to < 0) to = 0;
    }
    list_->setItemIndex(to);
    setText(list_->ItemText(to));
    return true;
}

int TCombM::DropButtonIndex() { return button_index(ebtDropList); }

int TCombM::DefaultButtonIndex() { return button_index(ebtEllipsis); }

QWidget* TCombM::GetDropDownControl() {
    if (!drop_pressed()) return nullptr;
    switch (Typed()) {
        case etdText: return list();
        case etdDate:
        case etdDateTime: return calendar();
        default: return nullptr;
    }
}

void TCombM::DrawButton(vcl::Canvas& c, int index, bool hot, bool enabled, bool pressed, bool flat, const QRect& r) {
    if (index == -1) {
        draw_centred(c, image_bitmap_, r, true);
        return;
    }
    if (index == -2) {
        TVirtualEdit::DrawButton(c, index, hot, enabled, pressed, flat, r);
        return;
    }
    const TEditButtonType kind = button_kind(index);
    if (kind == ebtDropList || kind == ebtNone) {
        TVirtualEdit::DrawButton(c, index, hot, enabled, pressed, flat, r);
        return;
    }
    draw_glyph_button(c, kind, hot, enabled, pressed, flat, r);
}

void TCombM::draw_glyph_button(vcl::Canvas& c, TEditButtonType kind, bool hot, bool enabled, bool pressed, bool flat,
                               const QRect& r) {
    QPainter& p = c.painter();
    const bool themed = vcl::themes_active();
    QRect inside;
    if (themed) {
        const vcl::theme_state state = !enabled ? vcl::theme_state::disabled
                                       : pressed ? vcl::theme_state::pressed
                                       : hot     ? vcl::theme_state::hot
                                                 : vcl::theme_state::normal;
        vcl::theme_draw_button(p, r, state, this);
        inside = r.adjusted(1, 1, -1, -1);
    } else {
        p.fillRect(r, vcl::to_qcolor(vcl::clBtnFace));
        p.setPen(vcl::to_qcolor(vcl::clBtnShadow));
        if (flat) {
            p.drawLine(r.left(), r.top(), r.left(), r.bottom());
            inside = r.adjusted(1, 0, 0, 0);
        } else if (pressed) {
            p.drawRect(r.adjusted(0, 0, -1, -1));
            inside = r.adjusted(1, 1, -1, -1);
        } else {
            c.DrawEdge(Rect::from(r));
            inside = r.adjusted(2, 2, -2, -2);
        }
    }
    if (inside.isEmpty()) return;

    if (kind == ebtEllipsis) {
        const QColor dot_color = vcl::to_qcolor(enabled ? vcl::tcolor(vcl::clBlack) : vcl::tcolor(vcl::clGrayText));
        int dot, step, dx = 0;
        if (themed) {
            dot = 2;
            step = 4;
            if (pressed) dx = 1;
        } else {
            dot = std::max(1, (inside.width() + 4) / 8);
            step = 2 * dot;
            if (pressed) dx = 1;
            if (flat) ++dx;
        }
        const int total = 2 * step + dot;
        const int x0 = inside.left() + (inside.width() - total) / 2 + dx;
        const int y0 = inside.top() + (inside.height() - dot) / 2 + dx;
        for (int k = 0; k < 3; ++k) p.fillRect(QRect(x0 + k * step, y0, dot, dot), dot_color);
        return;
    }
    const QImage& glyph = kind == ebtOpen ? mglass_glyph() : user_bitmap_;
    if (glyph.isNull()) return;
    if (themed) {
        draw_centred(c, glyph, inside, enabled);
        return;
    }
    // Drawn on the reused surface of the button face, then copied inside
    // the edge.
    glyph_cache_.ensure_size(inside.size());
    QImage& cache = glyph_cache_.image();
    {
        QPainter gp(&cache);
        gp.fillRect(QRect(QPoint(0, 0), inside.size()), vcl::to_qcolor(vcl::clBtnFace));
    }
    {
        vcl::Canvas gc(&cache);
        draw_centred(gc, glyph, QRect(QPoint(0, 0), inside.size()), enabled);
    }
    c.CopyRect(Rect::from(inside), cache, Rect{0, 0, inside.width(), inside.height()});
}

}  // namespace tb

#include "ui/grid/grid_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "core/base/utf8.h"
#include "core/base/win_helpers.h"
#include "ui/grid/grid_picklist.h"
#include "ui/markup/note.h"
#include "ui/markup/tag_text.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/themes.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr int slide_ms = 100;
// Characters of a refused clipboard text shown in the error.
constexpr std::size_t paste_shown = 40;

vcl::theme_state button_state(bool pressed, bool hot) {
    return pressed ? vcl::theme_state::pressed : hot ? vcl::theme_state::hot : vcl::theme_state::normal;
}

}  // namespace

bool in_button_trigger_set(char32_t ch) {
    if (ch == U' ') return true;
    if (ch > 0x20 && ch < 0x7F) return ch != U'\'' && ch != U'{' && ch != U'}' && ch != U'~';
    if (ch == U'№') return true;
    return ch >= U'А' && ch <= U'я';
}

t_editor::t_editor(t_grid* grid) : InplaceEdit(grid), tgrid_(grid) {
    buttonwidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setAcceptDrops(false);
    setMouseTracking(true);
}

t_editor::~t_editor() {
    stopslide();
    if (filtering_) qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------- mask and text

void t_editor::setmask(const QString& mask) { mask_ = vcl::EditMask(mask); }

QString t_editor::display(const QString& value) const { return mask_.empty() ? value : mask_.display(value); }

QString t_editor::valuetext() const { return mask_.empty() ? text() : mask_.value(text()); }

void t_editor::setvaluetext(const QString& value) {
    setText(display(value));
    tgrid_->editor_changed(text());
}

bool t_editor::validate() const { return mask_.empty() || mask_.complete(text()); }

void t_editor::changed_by_editor() {
    setModified(true);
    tgrid_->editor_changed(text());
}

// ---------------------------------------------------------------- typing

bool t_editor::typechar(char32_t ch) {
    if (ch == 10) return true;   // Ctrl+Enter's line feed
    if (ch < 32 && ch != 8) return false;
    const t_editinfo& info = tgrid_->editinfo;
    if (ch == U',' && info.field && info.field->type() == ftPres) ch = U'.';
    if (info.edittype == etButton && info.buttonstyle == bsEllipsis && hasbutton && in_button_trigger_set(ch)) {
        editbuttonclick();
        return true;
    }
    if (isReadOnly()) return true;
    if (ch == 8) {
        if (mask_.empty()) {
            backspace();
        } else {
            QString t = text();
            if (hasSelectedText()) {
                const int from = selectionStart();
                mask_.erase_range(t, from, from + static_cast<int>(selectedText().size()));
                setText(t);
                setCursorPosition(from);
            } else {
                int caret = cursorPosition();
                mask_.erase_back(t, caret);
                setText(t);
                setCursorPosition(caret);
            }
        }
        changed_by_editor();
        return true;
    }
    if (!tgrid_->acceptschar(ch)) {
        refusednote(ch);
        return true;
    }
    const QString s = QString::fromUcs4(&ch, 1);
    if (mask_.empty()) {
        insert(s);
    } else {
        QString t = text();
        int caret = cursorPosition();
        if (hasSelectedText()) {
            caret = selectionStart();
            mask_.erase_range(t, caret, caret + static_cast<int>(selectedText().size()));
        }
        for (QChar c : s)
            if (!mask_.type_char(t, caret, c)) return true;
        setText(t);
        setCursorPosition(caret);
    }
    changed_by_editor();
    return true;
}

bool t_editor::textcell() const {
    const TMemoFieldX* f = tgrid_->editinfo.field;
    return f && (f->type() == ftChar || f->type() == ftMemo);
}

void t_editor::refusednote(char32_t ch) {
    std::string note;
    if (textcell() && utf8::cp1251_code(ch) < 0)
        note = note_error_text(tag_escape(unstorable_char_text(ch)), "Удалите его или замените другим.");
    else
        note = note_error_text("Недопустимый символ «" + tag_escape(utf8::encode(ch)) + "».",
                               "Этот символ нельзя ввести в эту колонку.");
    show_note(this, note);
}

void t_editor::pastechecked() {
    if (isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text();
    for (char32_t ch : clip.toUcs4()) {
        if (!tgrid_->acceptschar(ch)) {
            const std::string all = clip.toStdString();
            std::string shown = utf8::cut(all, paste_shown);
            if (shown.size() < all.size()) shown += "...";
            // A character of the text the database cannot hold is named.
            const bool unstorable = textcell() && utf8::cp1251_code(ch) < 0;
            raise_error("Нельзя вставить строку '" + shown + "'." +
                        (unstorable ? "\r\r" + unstorable_char_text(ch) : std::string()));
        }
    }
    if (mask_.empty()) {
        paste();
    } else {
        QString t = text();
        int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        if (hasSelectedText()) mask_.erase_range(t, caret, caret + static_cast<int>(selectedText().size()));
        for (QChar c : clip)
            if (!mask_.type_char(t, caret, c)) break;
        setText(t);
        setCursorPosition(caret);
    }
    changed_by_editor();
}

// ---------------------------------------------------------------- lists

QWidget* t_editor::activelist() {
    if (!hasbutton) return nullptr;
    if (buttonstyle == ebPickList) {
        if (!picklist) picklist = new grid_popups::TPopupListbox(this);
        return picklist;
    }
    if (buttonstyle == ebCalendar) {
        if (!calendar) calendar = new grid_popups::TPopupDate(this);
        return calendar;
    }
    return nullptr;
}

void t_editor::fillpicklist() {
    if (!activelist() || buttonstyle != ebPickList) return;
    if (!listfilled) {
        if (OnGetPickList) OnGetPickList();
        listfilled = picklist->Count() > 0;
    }
    layoutpicklist();
}

void t_editor::layoutpicklist() {
    grid_popups::TPopupListbox* list = picklist;
    list->setFont(font());
    list->setColor(vcl::clWindow);
    const QFontMetrics fm(list->font());
    int h = fm.height() + 2;
    tgrid_->measurepickitem(list, 0, h);
    list->setItemHeight(std::max(1, h));
    int rows = list->Count();
    if (dropdownrows > 0) rows = std::min(rows, dropdownrows);
    rows = std::max(rows, 1);
    const int border = list->BorderSize();
    int w = width();
    const int height = rows * list->ItemHeight() + 2 * border;

    int select = -1;
    const QString current = valuetext().trimmed().isEmpty() ? QString() : valuetext();
    if (!current.isEmpty())
        for (int i = 0; i < list->Count(); ++i)
            if (list->ItemText(i) == current) {
                select = i;
                break;
            }

    int needed = 1;
    for (int i = 0; i < list->Count(); ++i)
        needed = std::max(needed, fm.horizontalAdvance(list->ItemText(i) + QStringLiteral("www")));
    tgrid_->widthpicklist(list, needed);
    const int bar = list->Count() > rows ? list->verticalScrollBar()->sizeHint().width() : 0;
    const int client = w - 2 * border - bar;
    if (client < needed) w += needed - client;
    list->resize(w, height);
    list->setItemIndex(select);
    if (select >= 0) list->setTopIndex(std::max(0, select - rows + 1));
}

void t_editor::placelist(QWidget* list) {
    const QPoint bottom_left = mapToGlobal(QPoint(0, height()));
    const QPoint top_left = mapToGlobal(QPoint(0, 0));
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    int x = bottom_left.x();
    int y = bottom_left.y();
    bool up = false;
    if (y + list->height() > area.y() + area.height()) {
        y = top_left.y() - list->height();
        up = true;
    }
    if (list->width() < width()) x += width() - list->width();
    list->move(x, y);
    list->raise();
    stopslide();
    if (entry_points().AnimateWindow) {
        const int w = list->width(), h = list->height();
        list->setMask(QRegion(0, up ? h - 1 : 0, w, 1));
        auto* slide = new QVariantAnimation(this);
        slide->setDuration(slide_ms);
        slide->setStartValue(0.0);
        slide->setEndValue(1.0);
        QPointer<QWidget> target = list;
        connect(slide, &QVariantAnimation::valueChanged, slide, [target, w, h, up](const QVariant& v) {
            if (!target) return;
            const int shown = std::max(1, static_cast<int>(h * v.toDouble()));
            target->setMask(QRegion(0, up ? h - shown : 0, w, shown));
        });
        connect(slide, &QVariantAnimation::finished, slide, [target] {
            if (target) target->clearMask();
        });
        slide_ = slide;
        list->show();
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        list->clearMask();
        list->show();
    }
}

void t_editor::stopslide() {
    if (!slide_) return;
    slide_->stop();
    slide_ = nullptr;
}

void t_editor::dropdown() {
    if (listvisible) return;
    QWidget* list = activelist();
    if (!list) return;
    if (buttonstyle == ebCalendar) {
        calendar->setFont(font());
        calendar->setPalette(palette());
        tdatetime d = 0;
        if (!try_str_to_date(valuetext().trimmed().toStdString(), d)) d = today();
        calendar->setDate(std::trunc(d));
        const QDate qd = tdatetime_to_qdate(std::trunc(d));
        calendar->setCurrentPage(qd.year(), qd.month());
        calendar->AutoSize();
    } else {
        fillpicklist();
    }
    placelist(list);
    listvisible = true;
    if (QApplication::activeWindow() == list) window()->activateWindow();
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    update();
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void t_editor::closeup(bool accept) {
    if (!listvisible) return;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    stopslide();
    QWidget* list = buttonstyle == ebCalendar ? static_cast<QWidget*>(calendar) : static_cast<QWidget*>(picklist);
    if (list) {
        list->clearMask();
        list->hide();
    }
    listvisible = false;
    tracking = false;
    pressed = false;
    update();
    if (!accept || !list) return;
    if (list == picklist && picklist->ItemIndex() < 0) return;
    if (OnCloseUp) OnCloseUp(list);
}

void t_editor::editbuttonclick() {
    if (OnEditButtonClick) OnEditButtonClick();
    if (isVisible()) setFocus(Qt::OtherFocusReason);
}

void t_editor::cancelMode() {
    tracking = false;
    pressed = false;
    closeup(false);
}

QRect t_editor::buttonrect() const {
    if (!hasbutton) return {};
    return QRect(width() - buttonwidth, 0, buttonwidth, height());
}

void t_editor::updatearea() {
    setTextMargins(2, 2, 2 + (hasbutton ? buttonwidth : 0), 0);
    update();
}

// ---------------------------------------------------------------- events

bool t_editor::eventFilter(QObject* watched, QEvent* e) {
    // While a list is down, a press anywhere but on the list and on the
    // button cancels it.
    if (listvisible && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* list = buttonstyle == ebCalendar ? static_cast<QWidget*>(calendar) : static_cast<QWidget*>(picklist);
        const bool in_list = w && list && (w == list || list->isAncestorOf(w));
        const bool in_editor = w == this;
        if (!in_list && !in_editor) closeup(false);
    }
    return InplaceEdit::eventFilter(watched, e);
}

void t_editor::keyPressEvent(QKeyEvent* e) {
    bool done = false;
    vcl::guarded([&] {
        const int key = vcl::vk_from_event(e);
        const unsigned shift = vcl::shift_of(e);
        const bool lists = hasbutton && (buttonstyle == ebPickList || buttonstyle == ebCalendar);
        if (lists) {
            if (listvisible && !(shift & ss_alt) && (key == vcl::VK_RETURN || key == vcl::VK_ESCAPE)) {
                done = true;
                closeup(key == vcl::VK_RETURN);
                return;
            }
            if (shift == ss_alt && (key == vcl::VK_UP || key == vcl::VK_DOWN)) {
                done = true;
                if (listvisible)
                    closeup(true);
                else
                    dropdown();
                return;
            }
        } else if (hasbutton && buttonstyle == ebEllipsis && shift == ss_alt && key == vcl::VK_DOWN) {
            done = true;
            editbuttonclick();
            return;
        }
        if (listvisible) {
            if (QWidget* list = activelist()) {
                QWidget* target = list;
                if (list == calendar) {
                    if (QWidget* view = calendar->focusProxy()) target = view;
                }
                QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                               e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
                done = true;
                QApplication::sendEvent(target, &copy);
                return;
            }
        }
        if (key == vcl::VK_RETURN && shift == ss_ctrl) {
            done = true;   // the line feed is swallowed
            return;
        }
        // The clipboard keys by the key's place, whatever the layout.
        switch (vcl::clipboard_key_of(e)) {
            case vcl::clipboard_key::paste:
                done = true;
                pastechecked();
                return;
            case vcl::clipboard_key::copy:
                done = true;
                copy();
                return;
            case vcl::clipboard_key::cut:
                done = true;
                // Under a mask cutting would break the literals: only copied.
                if (isReadOnly() || !mask_.empty()) {
                    copy();
                } else {
                    cut();
                    changed_by_editor();
                }
                return;
            case vcl::clipboard_key::none: break;
        }
        if (!mask_.empty() && key == vcl::VK_DELETE && shift == 0) {
            done = true;
            if (!isReadOnly()) {
                QString t = text();
                if (hasSelectedText()) {
                    const int from = selectionStart();
                    mask_.erase_range(t, from, from + static_cast<int>(selectedText().size()));
                    setText(t);
                    setCursorPosition(from);
                } else {
                    int caret = cursorPosition();
                    mask_.erase_forward(t, caret);
                    setText(t);
                    setCursorPosition(caret);
                }
                changed_by_editor();
            }
            return;
        }
        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QString t = e->text();
        if (!t.isEmpty() && mods == Qt::NoModifier) {
            // Every character the editor takes care of, the first one
            // decides for the whole event.
            const std::u32string chars = t.toStdU32String();
            const char32_t first = chars.front();
            done = first >= 32 || first == 8 || first == 10;
            if (done)
                for (char32_t ch : chars) typechar(ch);
        }
    });
    if (done) {
        e->accept();
        return;
    }
    InplaceEdit::keyPressEvent(e);
}

void t_editor::buttonpress() {
    if (listvisible) {
        closeup(false);
        return;
    }
    tracking = true;
    pressed = true;
    sethot(false);
    update();
    if (buttonstyle == ebPickList || buttonstyle == ebCalendar) dropdown();
}

void t_editor::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && buttonrect().contains(e->position().toPoint())) {
        vcl::guarded([&] { buttonpress(); });
        e->accept();
        return;
    }
    InplaceEdit::mousePressEvent(e);
}

void t_editor::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const bool over = buttonrect().contains(p);
    setCursor(over ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (tracking) {
        if (over != pressed) {
            pressed = over;
            update();
        }
        QWidget* list = listvisible ? activelist() : nullptr;
        if (list) {
            const QPoint local = list->mapFromGlobal(e->globalPosition().toPoint());
            if (list->rect().contains(local)) {
                // The press moves over to the list.
                tracking = false;
                pressed = false;
                update();
                QWidget* target = list->childAt(local);
                if (!target) target = list;
                if (auto* box = dynamic_cast<TVirtualListBox*>(list)) target = box->viewport();
                QMouseEvent press(QEvent::MouseButtonPress, target->mapFromGlobal(e->globalPosition()),
                                  e->globalPosition(), Qt::LeftButton, Qt::LeftButton, e->modifiers());
                QApplication::sendEvent(target, &press);
            }
        }
        e->accept();
        return;
    }
    sethot(over);
    InplaceEdit::mouseMoveEvent(e);
}

void t_editor::mouseReleaseEvent(QMouseEvent* e) {
    if (tracking && e->button() == Qt::LeftButton) {
        const bool run = pressed && buttonstyle == ebEllipsis;
        tracking = false;
        pressed = false;
        update();
        if (run) vcl::guarded([&] { editbuttonclick(); });
        e->accept();
        return;
    }
    if (listvisible && e->button() == Qt::LeftButton && picklist && buttonstyle == ebPickList) {
        // A press handed over to the list ends inside it.
        const QPoint local = picklist->viewport()->mapFromGlobal(e->globalPosition().toPoint());
        if (picklist->viewport()->rect().contains(local)) {
            QMouseEvent release(QEvent::MouseButtonRelease, local, e->globalPosition(), Qt::LeftButton,
                                Qt::NoButton, e->modifiers());
            QApplication::sendEvent(picklist->viewport(), &release);
            e->accept();
            return;
        }
    }
    InplaceEdit::mouseReleaseEvent(e);
}

void t_editor::cycledblclick() {
    fillpicklist();
    const int n = picklist->Count();
    if (n <= 0) return;
    const QString current = valuetext();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (picklist->ItemText(i) == current) {
            at = i;
            break;
        }
    const int next = at < 0 || at + 1 >= n ? 0 : at + 1;
    picklist->setItemIndex(next);
    setModified(true);
    if (OnCloseUp) OnCloseUp(picklist);
    selectAll();
}

void t_editor::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        InplaceEdit::mouseDoubleClickEvent(e);
        return;
    }
    if (buttonrect().contains(e->position().toPoint())) {
        // A double click on the button counts as a press.
        vcl::guarded([&] { buttonpress(); });
        e->accept();
        return;
    }
    bool handled = false;
    vcl::guarded([&] {
        if (hasbutton && !tgrid_->OnDblClick) {
            handled = true;
            switch (buttonstyle) {
                case ebPickList: cycledblclick(); break;
                case ebCalendar: dropdown(); break;
                default: editbuttonclick(); break;
            }
        } else if (tgrid_->OnDblClick) {
            handled = true;
            tgrid_->OnDblClick(*tgrid_);
        }
    });
    if (handled) {
        e->accept();
        return;
    }
    InplaceEdit::mouseDoubleClickEvent(e);
}

void t_editor::sethot(bool on) {
    if (on == hot) return;
    hot = on;
    if (hasbutton) update(buttonrect());
}

void t_editor::leaveEvent(QEvent* e) {
    sethot(false);
    InplaceEdit::leaveEvent(e);
}

void t_editor::focusOutEvent(QFocusEvent* e) {
    // A window manager that activates the list anyway does not count: the
    // editor takes the activation back.
    const QWidget* active = QApplication::activeWindow();
    const bool to_list = active && (active == picklist || active == calendar);
    if (e->reason() != Qt::PopupFocusReason && !to_list) vcl::guarded([&] { closeup(false); });
    InplaceEdit::focusOutEvent(e);
}

void t_editor::contextMenuEvent(QContextMenuEvent* e) {
    // The edit's own menu, with its paste checked as typing is.
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        if (a->objectName() != QLatin1String("edit-paste")) continue;
        a->disconnect();
        connect(a, &QAction::triggered, this, [this] { vcl::guarded([this] { pastechecked(); }); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
}

void t_editor::resizeEvent(QResizeEvent* e) {
    InplaceEdit::resizeEvent(e);
    updatearea();
}

void t_editor::paintEvent(QPaintEvent* e) {
    InplaceEdit::paintEvent(e);
    if (!hasbutton) return;
    QPainter p(this);
    const QRect r = buttonrect();
    const bool down = pressed && tracking;
    if (buttonstyle == ebEllipsis) {
        vcl::theme_draw_button(p, r, button_state(down, hot), this);
        const int shift = down ? 1 : 0;
        const int cx = r.left() + r.width() / 2 + shift, cy = r.top() + r.height() / 2 + shift;
        p.setPen(Qt::NoPen);
        p.setBrush(vcl::to_qcolor(vcl::clBtnText));
        for (int k = -1; k <= 1; ++k) p.drawRect(cx - 1 + 4 * k, cy - 1, 2, 2);
    } else {
        vcl::theme_draw_combo_arrow(p, r, button_state(down || listvisible, hot), this);
    }
}

}  // namespace tb

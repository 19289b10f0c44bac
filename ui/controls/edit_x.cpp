#include "ui/controls/edit_x.h"

#include "ui/vcl/keys.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

#include "ui/markup/note.h"
#include "ui/markup/tag_text.h"
#include "ui/vcl/fonts.h"

namespace tb {

namespace {

// What the kind takes, for the note of a refused character.
const char* kind_rule(t_textkind kind) {
    switch (kind) {
        case tkSyst: return "Это поле не заполняется с клавиатуры.";
        case tkEngl: return "Здесь можно ввести только латинские буквы, цифры и пробел.";
        case tkRuss: return "Здесь можно ввести только буквы, цифры, пробел и знаки препинания.";
        case tkIntg: return "Здесь можно ввести только цифры.";
        case tkPres: return "Здесь можно ввести только цифры, точку и минус.";
        case tkDate: return "Здесь можно ввести только цифры и точку.";
        case tkTime: return "Здесь можно ввести только цифры и двоеточие.";
        case tkDttm: return "Здесь можно ввести только цифры, точку и двоеточие.";
        default: return "";
    }
}

bool is_number_kind(t_textkind kind) { return kind == tkIntg || kind == tkPres; }

}  // namespace

bool is_paste_action(const QAction* action) {
    // The edit's own menu names the action as the toolkit's catalogue does.
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    return action && !action->isSeparator() && action->text().startsWith(paste);
}

bool text_kind_accepts(t_textkind kind, bool sign, char32_t c) {
    if (kind == tkNone) return true;
    if (c == 8 || c == 9 || c == 13 || c == 27) return true;
    if (sign && (c == U'+' || c == U'-')) return true;
    const bool digit = c >= U'0' && c <= U'9';
    switch (kind) {
        case tkSyst: return false;
        case tkEngl: return c == U' ' || digit || (c >= U'A' && c <= U'z');
        case tkRuss:
            // The Cyrillic letters А to я of the windows-1251 code page.
            return c == U' ' || c == U'"' || c == U'(' || c == U')' || (c >= U',' && c <= U'9') ||
                   (c >= U'A' && c <= U'z') || (c >= 0x0410 && c <= 0x044F);
        case tkIntg: return digit;
        case tkPres: return digit || c == U'.' || c == U'-';
        case tkDate: return digit || c == U'.';
        case tkTime: return digit || c == U':';
        case tkDttm: return digit || c == U'.' || c == U':';
        default: return true;
    }
}

TEditX::TEditX(QWidget* parent) : QLineEdit(parent) {
    setFont(vcl::default_control_font());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

std::string TEditX::getvalue() const {
    const QString t = text();
    return t.isEmpty() ? empty_value_ : t.toStdString();
}

void TEditX::setvalue(const std::string& text) { setText(QString::fromStdString(text)); }

void TEditX::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) && !isReadOnly()) {
        PasteChecked();
        e->accept();
        return;
    }
    // The clipboard and editing commands are no characters: they pass.
    const bool command = vcl::clipboard_key_of(e) != vcl::clipboard_key::none || e->matches(QKeySequence::SelectAll) ||
                         e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
    const QString t = e->text();
    if (!command && !t.isEmpty() && !isReadOnly()) {
        const char32_t c = t.toUcs4().value(0);
        if (c >= 32 && kind_ != tkNone && !text_kind_accepts(kind_, sign_yes_, c)) {
            e->accept();
            if (c == U' ' && is_number_kind(kind_)) return;
            show_note(this,
                      note_error_text("Недопустимый символ «" + tag_escape(QString::fromUcs4(&c, 1).toStdString()) + "».",
                                      kind_rule(kind_)));
            return;
        }
        if (c >= 32 && text().size() - selectedText().size() + t.size() > maxLength()) {
            e->accept();
            show_note(this, note_error_text("Слишком длинное значение.",
                                            "Поле вмещает не более " + std::to_string(maxLength()) + " знаков."));
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TEditX::PasteChecked() {
    const QString clip = QGuiApplication::clipboard()->text();
    if (text().size() - selectedText().size() + clip.size() > maxLength()) {
        show_note(this, note_error_text("Слишком длинное значение.",
                                        "Поле вмещает не более " + std::to_string(maxLength()) +
                                            " знаков, а вставляется " + std::to_string(clip.size()) + "."));
        return;
    }
    paste();
}

void TEditX::contextMenuEvent(QContextMenuEvent* e) {
    QPointer<QMenu> menu = createStandardContextMenu();
    // The menu's paste keeps to the length limit as the keys do.
    for (QAction* a : menu->actions())
        if (is_paste_action(a)) {
            a->disconnect();
            connect(a, &QAction::triggered, this, [this] { PasteChecked(); });
        }
    menu->exec(e->globalPos());
    if (menu) delete menu.data();
}

}  // namespace tb

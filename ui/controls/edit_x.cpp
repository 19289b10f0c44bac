#include "ui/controls/edit_x.h"

#include "ui/vcl/keys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "ui/vcl/fonts.h"

namespace tb {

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
    if (kind_ != tkNone) {
        // The clipboard and editing commands are no characters: they pass.
        const bool command = vcl::clipboard_key_of(e) != vcl::clipboard_key::none ||
                             e->matches(QKeySequence::SelectAll) ||
                             e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
        const QString t = e->text();
        if (!command && !t.isEmpty()) {
            const char32_t c = t.toUcs4().value(0);
            const bool printable = c >= 32 || c == 8 || c == 9 || c == 13 || c == 27;
            if (printable && !text_kind_accepts(kind_, sign_yes_, c)) {
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace tb

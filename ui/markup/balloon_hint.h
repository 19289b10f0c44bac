#pragma once
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "ui/markup/tag_text.h"
#include "ui/vcl/hint_window.h"

class QWidget;

// The two hint windows of the program, both drawing their text in tag
// mark-up: t_hint2, the application's tool tip (a plain rectangle), and
// t_hint, a speech balloon with rounded corners, a soft shadow and an arrow
// at its lower edge, the base of the note that points at a control.
namespace tb {

// The style of every hint's text: the status font's face and size (taken
// by each hint window when it is made), black, spacing 2, the default
// palette, no indent.
t_htmlstruct& hint_style();

// The application's tool tip.
class t_hint2 : public vcl::HintWindow {
public:
    t_hint2();
    // The text measured from (3, 0); the window is 8 wider and 2 higher.
    QRect CalcHintRect(int max_width, const QString& hint) override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The balloon.
class t_hint : public vcl::HintWindow {
public:
    t_hint();

    int shift = 0;          // pixels the window was moved to stay on the screen
    int leftmargin = 20;
    int topmargin = 10;
    int bottommargin = 13;
    int arrowx = 20;        // the arrow's x within the window
    int arrowheight = 15;
    vcl::tcolor color;      // the balloon's fill

    // The text measured from the margins: (text right + left margin) wide,
    // (text bottom + bottom margin + arrow height) high.
    QRect CalcHintRect(int max_width, const QString& hint) override;
    // Shows the balloon for a rectangle placed as the hint rectangle: moved
    // left by arrow x + 2 and up by its own height + 17, kept on the screen
    // (shift), over a copy of the screen beneath it, without activation.
    void activate(const QRect& rect, const QString& text);
    const QString& text() const { return text_; }
    // The arrow's tip in window coordinates.
    QPoint tip() const;
    // True when the arrow's base lies left of the tip.
    bool baseleft() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
    QImage background_;
};

// Makes t_hint2 the window of every tool tip: a widget's tool-tip text is
// shown as mark-up, after the prepare hook (when set) has had its say.
// Callable more than once.
void install_hint_window();
using t_hintprepare = std::function<void(QWidget* control, std::string& text)>;
t_hintprepare set_hint_prepare(t_hintprepare hook);
// The application's tool-tip window (made on first use).
t_hint2& application_hint();

}  // namespace tb

#pragma once
#include <QPlainTextEdit>
#include <QString>

// The form memo: a multi-line edit whose text keeps margins from the edges
// (10 pixels on the left by default) and a vertical scroll bar.
namespace tb {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemoX : public QPlainTextEdit {
public:
    explicit TMemoX(QWidget* parent = nullptr);

    int MarginLeft() const { return left_; }
    int MarginTop() const { return top_; }
    int MarginRight() const { return right_; }
    int MarginBottom() const { return bottom_; }
    void setMarginLeft(int v);
    void setMarginTop(int v);
    void setMarginRight(int v);
    void setMarginBottom(int v);
    TScrollStyle scrollbars() const { return scroll_; }
    void setScrollbars(TScrollStyle s);

    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

    // The formatting rectangle: the client area less the margins.
    QRect formatting_rect() const;

private:
    void apply_margins();

    int left_ = 10, top_ = 0, right_ = 0, bottom_ = 0;
    TScrollStyle scroll_ = ssVertical;
};

}  // namespace tb

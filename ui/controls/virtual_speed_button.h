#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

#include "ui/vcl/colors.h"

// The tool-bar button: flat with a hover colour (the "Outlook" style), a
// darker shade while pressed or latched down, or themed.
namespace tb {

enum TFlatStyleButton { fsbDefault, fsbOutlook };

class TVirtualSpeedButton : public QWidget {
public:
    explicit TVirtualSpeedButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& text);
    const QImage& Glyph() const { return glyph_; }
    void setGlyph(const QImage& glyph);
    bool Flat() const { return flat_; }
    void setFlat(bool on);
    TFlatStyleButton FlatStyle() const { return flat_style_; }
    void setFlatStyle(TFlatStyleButton s);
    vcl::tcolor ColorOver() const { return color_over_; }
    void setColorOver(vcl::tcolor c);
    // Latched down (buttons of a group).
    bool Down() const { return down_; }
    void setDown(bool on);
    int GroupIndex() const { return group_index_; }
    void setGroupIndex(int g) { group_index_ = g; }
    bool AllowAllUp() const { return allow_all_up_; }
    void setAllowAllUp(bool on) { allow_all_up_ = on; }

    bool hot() const { return hot_; }
    bool pressed() const { return pressed_; }

    std::function<void(TVirtualSpeedButton* sender)> OnClick;
    // Presses the button as a click would.
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void reevaluate_hot(bool under_cursor);
    bool own_drawing() const;

    QString caption_;
    QImage glyph_;
    bool flat_ = false;
    TFlatStyleButton flat_style_ = fsbOutlook;
    vcl::tcolor color_over_ = 13811126;
    bool down_ = false;
    int group_index_ = 0;
    bool allow_all_up_ = false;
    bool hot_ = false;
    bool pressed_ = false;
};

}  // namespace tb

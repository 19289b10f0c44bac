#pragma once
#include <QLabel>

#include "ui/controls/virtual_button.h"
#include "ui/controls/virtual_group_box.h"
#include "ui/controls/virtual_progress_bar.h"
#include "ui/controls/virtual_speed_button.h"
#include "ui/vcl/status_bar.h"

// The form controls that only fix the look over a base.
namespace tb {

// Status bar with the program's font.
class TInfoX : public vcl::StatusBar {
public:
    explicit TInfoX(QWidget* parent = nullptr);
};

// Label with the program's font.
// A one-line plain caption wider than the label ends in an ellipsis.
class TLablX : public QLabel {
public:
    explicit TLablX(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& text) { setText(text); }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Tool-bar button (flat "Outlook" style with the hover colour by default).
class TButnX : public TVirtualSpeedButton {
public:
    explicit TButnX(QWidget* parent = nullptr);
};

// Push button.
class TButtonX : public TVirtualButton {
public:
    explicit TButtonX(QWidget* parent = nullptr) : TVirtualButton(parent) {}
};

// Progress bar (smooth).
class TPrBarX : public TVirtualProgressBar {
public:
    explicit TPrBarX(QWidget* parent = nullptr) : TVirtualProgressBar(parent) {}
};

// Group box.
class TGrBoxX : public TVirtualGroupBox {
public:
    explicit TGrBoxX(QWidget* parent = nullptr) : TVirtualGroupBox(parent) {}
};

}  // namespace tb

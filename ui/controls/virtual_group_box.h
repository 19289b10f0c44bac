#pragma once
#include <QGroupBox>

// The own group box: under visual themes a themed frame whose top lies at
// half the caption's height, the caption cut into it 8 pixels from the left.
namespace tb {

class TVirtualGroupBox : public QGroupBox {
public:
    explicit TVirtualGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace tb

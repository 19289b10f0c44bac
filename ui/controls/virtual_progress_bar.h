#pragma once
#include <QProgressBar>

// The own progress bar: a smooth bar without the percentage text.
namespace tb {

class TVirtualProgressBar : public QProgressBar {
public:
    explicit TVirtualProgressBar(QWidget* parent = nullptr);
    bool Smooth() const { return smooth_; }
    // A segmented bar (Smooth off) shows its progress in blocks.
    void setSmooth(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool smooth_ = true;
};

}  // namespace tb

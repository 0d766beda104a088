#pragma once

#include <QAbstractButton>

namespace halvoro {

// An item's picture in a dialog that acts on a tap: `view` fills the button inside `margin`
// (which answers a tap too) and takes no input of its own, so the tap is the button's `clicked`.
class TappableView : public QAbstractButton {
    Q_OBJECT
public:
    explicit TappableView(QWidget* view, QWidget* parent = nullptr)
        : TappableView(view, 0, parent) {}
    TappableView(QWidget* view, int margin, QWidget* parent = nullptr);

    QWidget* view() const { return view_; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QWidget* view_;
};

} // namespace halvoro

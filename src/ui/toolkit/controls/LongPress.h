#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QTimer;

namespace halvoro {

// A press held on a button for `holdMs` runs `onLongPress`, if the button is still down then (a
// press outside where the button takes one, or slid off it, is none); the button's click that
// ends such a press is then no tap (`wasLong`).
class LongPress : public QObject {
public:
    static constexpr int kHoldMs = 500;

    LongPress(QAbstractButton& button, std::function<void()> onLongPress, int holdMs = kHoldMs);

    // Whether the press that ended last, or goes on, was held long.
    bool wasLong() const { return long_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* hold_;
    std::function<void()> onLongPress_;
    bool long_ = false;
};

} // namespace halvoro

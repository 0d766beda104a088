#pragma once

#include "ui/toolkit/frames/DialogRoute.h"

#include <functional>

class QPushButton;

namespace halvoro {

struct ThemeColors;

// Which of the two buttons was pressed.
enum class TwoButtons { Button1, Button2 };

// A choice between two: over the whole window (open it with `blurSigma` 10), right to left in
// every language, a translucent black card in the middle holds the message and the two buttons
// one under the other. A button closes the dialog, then gives its answer; a tap anywhere else
// closes it with none.
class TwoButtonsDialog : public DialogFrame {
    Q_OBJECT
public:
    struct Options {
        QString message{};
        QString button1Text{};
        QString button2Text{};
        std::function<void(TwoButtons)> onResult{};
    };

    static constexpr qreal kBlurSigma = 10;

    TwoButtonsDialog(Options options, const ThemeColors& theme);

    // The card: the window's width less 40, a third of its height but at most 150.
    static QSizeF cardSize(QSizeF window);
    QRect placement(QSize area) const override { return QRect(QPoint(), area); }

    QWidget* card() const { return card_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* card_;
};

} // namespace halvoro

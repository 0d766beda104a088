/*
 * Asks a question with two answers on a card centred over the whole window. The frame fills the
 * route's area, so presses outside the buttons reach its own handler rather than the route's
 * barrier check. Each button closes the route first and then reports which one it was.
 */
#include "ui/toolkit/frames/TwoButtonsDialog.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Paints only its rounded background and handles no mouse events, so a press on it passes up to
// the dialog and closes it.
class TwoButtonsCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 138));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

TwoButtonsDialog::TwoButtonsDialog(Options options, const ThemeColors& theme)
    : card_(new TwoButtonsCard(this)) {
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    column->addWidget(messageBox::message(options.message, Qt::white), 1);
    const std::pair<QString, TwoButtons> buttons[] = {{options.button1Text, TwoButtons::Button1},
                                                      {options.button2Text, TwoButtons::Button2}};
    for (const auto& [text, answer] : buttons) {
        QPushButton* button = messageBox::button(text, theme.simpleButtonStyle);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, onResult = options.onResult, answer = answer] {
                    DialogRoute::closeThen(this, [onResult, answer] {
                        if (onResult) onResult(answer);
                    });
                });
    }
}

// An 800 x 600 window gives 760 x 150, the cap; one 300 high gives a height of 100.
QSizeF TwoButtonsDialog::cardSize(QSizeF window) {
    return QSizeF(window.width() - 40, qMin(window.height() / 3, 150.0));
}

void TwoButtonsDialog::mousePressEvent(QMouseEvent*) {
    DialogRoute::closeEnclosing(this);
}

// No layout manages the card, so it has to be centred again at each resize.
void TwoButtonsDialog::resizeEvent(QResizeEvent*) {
    const QSize card = cardSize(size()).toSize();
    card_->setGeometry(centredIn(size(), card));
}

} // namespace halvoro

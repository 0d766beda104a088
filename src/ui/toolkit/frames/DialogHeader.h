#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace halvoro {

class FittedLabel;

// The header row of the dialog frames, in reading order: the close button, the right bar's
// controls, the title (size 20, scaled down to fit the rest of the row, a blank when absent)
// and the left bar's controls. The close button closes the dialog the header sits in, then runs
// `onClose`.
class DialogHeader : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        std::optional<QString> title{};
        QList<QWidget*> leftBar{};
        QList<QWidget*> rightBar{};
        bool closeButton = true;
        std::function<void()> onClose{};
    };

    DialogHeader(Parts parts, const QColor& textColour, QWidget* parent = nullptr);

    QAbstractButton* closeButton() const { return closeButton_; }
    FittedLabel* title() const { return title_; }

private:
    QAbstractButton* closeButton_ = nullptr;
    FittedLabel* title_;
};

// Fills and outlines the dialog surface: `fill` as it is (opaque for the themes' colours), a
// solid border of width 2.
void paintDialogSurface(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                        const QColor& border);

// The frames' margin to the window: 16 left and right, 24 above and below.
inline constexpr int kDialogSideMargin = 16;
inline constexpr int kDialogTopMargin = 24;

} // namespace halvoro

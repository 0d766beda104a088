#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace halvoro {

// The flat, rounded button of app bars: its content over the given background, corners of
// radius 10, at least 10 wide and 5 clear above and below. Without an action it is inactive and
// shows only its content.
class AppbarButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kRadius = 10;
    static constexpr int kMinimumWidth = 10;
    static constexpr int kVerticalMargin = 5;

    // `content` becomes the button's child; `spacing` is the room around it inside the button.
    AppbarButton(QWidget* content, std::function<void()> action = {},
                 QColor background = Qt::transparent, int spacing = 4, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
};

} // namespace halvoro

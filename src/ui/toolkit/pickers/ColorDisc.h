#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace halvoro {

// A filled circle in a colour read at each paint, as large as fits (up to `maxSide`), centred.
class ColorDisc : public QWidget {
    Q_OBJECT
public:
    ColorDisc(std::function<QColor()> colour, int maxSide, QWidget* parent = nullptr);

    QColor color() const { return colour_(); }
    QSize sizeHint() const override { return {maxSide_, maxSide_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor()> colour_;
    int maxSide_;
};

} // namespace halvoro

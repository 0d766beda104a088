#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace halvoro {

// A rounded rectangle in a colour read at each paint (an item's colour, so a redraw shows its
// change), outlined thinly so that a colour like the page's still shows.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    ColorSwatch(std::function<QColor()> colour, const QColor& outline, double radius,
                QWidget* parent = nullptr);

    QColor color() const { return colour_(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor()> colour_;
    QColor outline_;
    double radius_;
};

} // namespace halvoro

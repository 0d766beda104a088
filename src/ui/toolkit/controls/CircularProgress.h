#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace halvoro {

// A spinning arc that says work is going on, at a fixed size.
class CircularProgress : public QWidget {
    Q_OBJECT
public:
    CircularProgress(int side, QColor colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor colour_;
    int angle_ = 0;
    QTimer timer_;
};

} // namespace halvoro

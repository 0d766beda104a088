#pragma once

#include <QAbstractButton>
#include <QColor>

namespace halvoro {

// An on/off switch: a rounded track with a round thumb at the end for on, in `accent` when on.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QColor accent, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor accent_;
};

} // namespace halvoro

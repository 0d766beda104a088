#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

namespace halvoro {

// A signal-strength indicator of four rising bars: as many lit as the strength reaches on its
// scale, the rest dimmed.
class SignalBars : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBars = 4;

    SignalBars(QColor lit, QColor unlit, int maximum, QWidget* parent = nullptr);

    void setStrength(std::int64_t strength);
    // The bars lit now.
    int litBars() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor lit_;
    QColor unlit_;
    int maximum_;
    std::int64_t strength_ = 0;
};

} // namespace halvoro

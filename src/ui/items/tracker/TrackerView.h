#pragma once

#include <QIcon>
#include <QSvgRenderer>
#include <QWidget>

namespace halvoro {

class Tracker;

// A GPS tracker's tile: a narrow column with the sleep sign (lit while the tracker sleeps) over
// the speed, beside a map pin three times as wide. It reads the tracker at each paint.
class TrackerView : public QWidget {
    Q_OBJECT
public:
    explicit TrackerView(const Tracker& tracker, QWidget* parent = nullptr);

    static bool sleeps(const Tracker& tracker);
    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Tracker& tracker_;
    QSvgRenderer pin_;
    QIcon awake_;
    QIcon asleep_;
    QIcon speed_;
};

} // namespace halvoro

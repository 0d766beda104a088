#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace halvoro {

class LevelMeter;

// The large tank of the level dialog with a label at each probe's height to its left.
class LevelTank : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kTankWidth = 80;
    static constexpr qreal kTankHeight = 200;

    struct ProbeLabel {
        QString text;
        QRectF rect;
    };

    explicit LevelTank(const LevelMeter& meter, QWidget* parent = nullptr);

    QRectF tankRect() const;
    QRectF fillRect() const;
    // One label per probe: its percentage to the nearest whole number and "%", its right edge 10
    // left of the tank and its middle at the probe's height.
    std::vector<ProbeLabel> probeLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LevelMeter& meter_;
};

// The level dialog: the meter's tank with its probes and a status line under it; the header's
// button shows the meter's log. It follows the meter's reports while it shows.
class LevelMeterDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    LevelMeterDialog(const std::shared_ptr<LevelMeter>& meter, const ItemDialogContext& context);

    // The status line's words and colour: the level (its number then its sign in every
    // language), unknown (grey) or invalid (red).
    struct Status {
        QString text;
        std::optional<QColor> colour;
        friend bool operator==(const Status&, const Status&) = default;
    };
    static Status statusOf(const LevelMeter& meter);

    // min(0.9 W, 500) × min(0.8 H, 450) in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    LevelTank* tank() const { return tank_; }
    QLabel* status() const { return status_; }
    QAbstractButton* logButton() const { return log_; }

private:
    struct Parts;
    LevelMeterDialog(const std::shared_ptr<LevelMeter>& meter, const ItemDialogContext& context,
                     Parts parts);
    void redraw() override;

    std::shared_ptr<LevelMeter> meter_;
    LevelTank* tank_;
    QLabel* status_;
    QAbstractButton* log_;
    QColor textColour_;
};

} // namespace halvoro

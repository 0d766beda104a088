/*
 * Keeps two push buttons in step with position_ by rewriting their style sheets. A click on the
 * unselected segment goes through setPosition and then calls onChanged, so the callback already
 * sees the new position. The sheets depend on the selection and on the reading direction, so a
 * change of either runs restyle again.
 */
#include "ui/toolkit/controls/SegmentedSwitch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace halvoro {

// A starting position other than 1 counts as 0, as in setPosition, so that position_ is a valid
// index from the outset.
SegmentedSwitch::SegmentedSwitch(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), position_(options_.position == 1 ? 1 : 0) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int index = 0; index < 2; ++index) {
        auto* segment = new QPushButton(options_.labels.at(std::size_t(index)), this);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setMinimumHeight(36);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(segment, &QPushButton::clicked, this, [this, index] {
            if (index == position_) return;
            setPosition(index);
            if (options_.onChanged) options_.onChanged(index);
        });
        segments_.at(std::size_t(index)) = segment;
        row->addWidget(segment);
    }
    // Runs only once both entries of segments_ are filled, as restyle dereferences each of them.
    restyle();
}

void SegmentedSwitch::setPosition(int position) {
    position_ = position == 1 ? 1 : 0;
    restyle();
}

void SegmentedSwitch::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The sheets name the left and right corners outright, so they don't mirror with the layout
    // and must be written anew.
    if (event->type() == QEvent::LayoutDirectionChange) restyle();
}

void SegmentedSwitch::restyle() {
    // The outer corners are rounded whichever way the row reads.
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    for (int index = 0; index < 2; ++index) {
        const bool selected = index == position_;
        // Read right to left, index 0 gives true == false, so the first segment is on the right
        // and gets its right corners rounded.
        const bool onLeft = (index == 0) == leftToRight;
        segments_.at(std::size_t(index))
            ->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; background: %2; border: 1.5px solid %3; "
                               "border-top-%4-radius: 10px; border-bottom-%4-radius: 10px; "
                               "font-size: 15px; padding: 4px 12px; %5 }")
                    .arg(options_.text.name(QColor::HexArgb),
                         selected ? options_.accent.name(QColor::HexArgb)
                                  : QStringLiteral("transparent"),
                         options_.accent.name(QColor::HexArgb),
                         onLeft ? QStringLiteral("left") : QStringLiteral("right"),
                         selected ? QStringLiteral("font-weight: bold;") : QString()));
    }
}

} // namespace halvoro

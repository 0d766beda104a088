/*
 * Shows one switched light's schedule as a right-to-left panel, or a line of text when there is
 * none to show. The constructor sets an empty layout and calls refresh, which retires the old
 * panel and puts in a new one that makeShown builds from the master as it stands then. Nothing
 * here listens to the model, so the owner calls refresh after a change. The switch works the other
 * way: it writes to the master's schedule and passes that to each light.
 */
#include "ui/items/swl/ScheduleView.h"

#include "core/model/items/swl/Swl.h"
#include "ui/items/swl/WeekView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

QLabel* text(const QString& shown, const ThemeColors& theme, int size) {
    auto* label = new QLabel(shown);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(theme.textColor.name()).arg(size));
    return label;
}

// A step's description on a rounded card.
QLabel* stepCard(ScheduleProgram step, const ThemeColors& theme) {
    auto* card = new QLabel(QString::fromStdString(step.getText()).trimmed());
    card->setWordWrap(true);
    // Leading: the right edge, as the view reads right to left.
    card->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // HexArgb carries the fill's alpha into the style sheet; without it the card would be as solid
    // as the text and hide it.
    card->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 12px; "
                       "padding: 10px 14px; font-size: 15px; }")
            .arg(theme.textColor.name(), scheduleCardFill(theme).name(QColor::HexArgb)));
    return card;
}

} // namespace

QColor scheduleCardFill(const ThemeColors& theme) {
    QColor fill = theme.textColor;
    fill.setAlphaF(0.08f);
    return fill;
}

ScheduleView::ScheduleView(std::vector<std::shared_ptr<Swl>> lights, std::shared_ptr<Swl> master,
                           const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), lights_(std::move(lights)), master_(std::move(master)), theme_(theme) {
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    refresh();
}

void ScheduleView::refresh() {
    // These point into the old panel. makeShown sets only what the new panel has, so the rest must
    // be null beforehand.
    none_ = nullptr;
    days_ = nullptr;
    number_ = nullptr;
    enabled_ = nullptr;
    steps_.clear();
    // Later: a refresh may come while the old switch still runs its press.
    if (shown_) {
        shown_->hide();
        shown_->deleteLater();
    }
    shown_ = makeShown();
    layout()->addWidget(shown_);
}

QWidget* ScheduleView::makeShown() {
    auto* shown = new QWidget;
    // Points into the master's own schedule and is used only during this build; the switch's
    // callback looks the schedule up again.
    const Schedule* schedule =
        lights_.size() == 1 && master_->schedule ? &*master_->schedule : nullptr;
    if (!schedule) {
        auto* column = new QVBoxLayout(shown);
        none_ = text(QStringLiteral("هیچ برنامه ای انتخاب نشده"), theme_, 18);
        none_->setAlignment(Qt::AlignCenter);
        column->addWidget(none_);
        return shown;
    }
    auto* columns = new QHBoxLayout(shown);
    columns->setContentsMargins(0, 8, 0, 8);

    auto* repeat = new QVBoxLayout;
    repeat->addWidget(text(QStringLiteral("تکرار"), theme_, 15), 0, Qt::AlignHCenter);
    days_ = new WeekView({.axis = Qt::Vertical, .editable = false, .days = int(schedule->days)});
    repeat->addWidget(days_, 1);
    columns->addLayout(repeat, 1);

    auto* middle = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    const auto& entries = master_->schedules;
    // Matched by name, and counted from one: a match in the third entry gives 3.
    const auto found = std::ranges::find_if(
        entries, [schedule](const Schedule& entry) { return entry.name == schedule->name; });
    // 0 when the list does not hold it.
    const long position = found == entries.end() ? 0 : found - entries.begin() + 1;
    number_ = text(QStringLiteral("برنامه ") + QString::number(position), theme_, 18);
    header->addWidget(number_, 1);
    // The callback holds its own shared pointers, so it needs nothing from this view when it runs.
    const auto lights = lights_;
    const auto master = master_;
    enabled_ = new SegmentedSwitch({.labels = {QStringLiteral("فعال"), QStringLiteral("غیر فعال")},
                                    .position = schedule->isOn ? 0 : 1,
                                    .text = theme_.textColor,
                                    .onChanged = [lights, master](int chosen) {
                                        // The schedule may have gone since the switch was built.
                                        if (!master->schedule) return;
                                        // Kept at once: the switch shows what was sent.
                                        master->schedule->isOn = chosen == 0;
                                        for (const auto& light : lights)
                                            light->saveSchedule(*master->schedule);
                                    }});
    header->addWidget(enabled_);
    middle->addLayout(header);
    // One card for the first step and a second only with hasNext, so steps_ holds one or two here
    // and none in the empty panel.
    steps_.push_back(stepCard(schedule->first, theme_));
    if (schedule->hasNext) steps_.push_back(stepCard(schedule->next, theme_));
    for (QLabel* step : steps_)
        middle->addWidget(step);
    middle->addStretch(1);
    columns->addLayout(middle, 5);
    columns->addStretch(1);
    return shown;
}

} // namespace halvoro

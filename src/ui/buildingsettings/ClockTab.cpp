/*
 * Shows the server's time and the main board's as two running clocks and copies the first onto the
 * second on request. The constructor subscribes to the board's time before asking for it. Both
 * answers end the same way: a field is stored and the dialog redraws, which builds fresh widgets
 * from the fields. Synchronising hands a follow-up to fillClocks, so the board is set only after
 * the server's answer, or its replacement, has been stored.
 */
#include "ui/buildingsettings/ClockTab.h"

#include "core/model/building/Building.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/Clock.h"
#include "ui/buildingsettings/AnalogClockView.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace halvoro {
namespace settings {
namespace {

// The readout's colour tells where a time comes from: green for the server's answer, red for this
// computer's time standing in for it, blue for the board.
const QColor kClockServerColour{0x90, 0xEE, 0x90};  // light green
const QColor kClockMissingColour{0xFF, 0x52, 0x52}; // red accent
const QColor kClockBoardColour{0x21, 0x96, 0xF3};   // blue

QLabel* clockCaption(const QString& text, const ThemeColors& theme, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(theme.textColor.name()));
    return label;
}

// A pane: its caption, a gap, the clock (or what stands in for it, seven gaps' share) and a gap.
QWidget* clockPane(QLabel* caption, QWidget* clock) {
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->addWidget(caption);
    column->addStretch(1);
    column->addWidget(clock, 7);
    column->addStretch(1);
    return pane;
}

QDateTime clockNow(const Clock& clock) {
    return QDateTime::fromMSecsSinceEpoch(clock.nowMs());
}

} // namespace

ClockTab::ClockTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : SettingsTab(std::move(building), dialog) {
    const BuildingSettingsParts& parts = dialog_.parts();
    // The board's time reaches the tab only through this watcher, as askBoardTime takes no
    // callback. Until it first runs, boardTime_ is empty and the header offers no synchronising.
    parts.service.watchBoardTime(this, [this](const QDateTime& time) {
        boardTime_ = time;
        dialog_.redraw();
    });
    // Starts from this computer's time so that there is a valid time to draw before the server
    // answers. serverTimeMissing_ is still true then, so the clock is red under a blank caption.
    serverTime_ = clockNow(parts.clock);
    fillClocks();
}

QString ClockTab::title() const {
    return textIn(dialog_.parts().language, "ساعت", "Clock", "الساعة");
}

QList<QWidget*> ClockTab::leftBar() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const QColor text = parts.theme.textColor;
    QToolButton* help = settingsHelpButton(dialog_, "clockTab");
    // No time can be set before both clocks are known.
    if (!boardTime_ || !serverTime_.isValid()) return {help};
    // The icon turns once on the dialog's turn at each press, across the redraw that follows.
    QToolButton* sync =
        settingsRefreshButton(dialog_.rotation(), text, QStringLiteral("synchronize"));
    connect(sync, &QToolButton::clicked, this, &ClockTab::synchronize);
    // Its words press it too.
    auto* words = new QToolButton;
    words->setObjectName(QStringLiteral("synchronizeText"));
    words->setAutoRaise(true);
    words->setCursor(Qt::PointingHandCursor);
    words->setText(textIn(parts.language, "همگام سازی", "Synchronize", "مزامنة"));
    words->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    // Pressing the words clicks the icon instead of calling synchronize directly, so both have the
    // same effect and one press synchronises once.
    connect(words, &QToolButton::clicked, sync, &QToolButton::click);
    auto* gap = new QWidget;
    gap->setFixedWidth(10);
    return {help, sync, words, gap};
}

QWidget* ClockTab::mainPage() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const Language language = parts.language;
    auto* page = new QWidget;
    const QSize window = dialog_.window()->size();
    // Side by side only when the window is wider than tall: 800 by 600 gives a row, while 600 by
    // 800 or an exact square gives a column.
    auto* panes = new QBoxLayout(
        window.width() > window.height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, page);

    // The member is overwritten at each redraw, because the clock belongs to the page just built
    // and not to the tab.
    serverClock_ = runningClock(serverTime_.isValid() ? std::optional(serverTime_) : std::nullopt,
                                serverTimeMissing_ ? kClockMissingColour : kClockServerColour,
                                QStringLiteral("server"));
    panes->addWidget(
        clockPane(clockCaption(serverTimeMissing_
                                   ? QStringLiteral(" ")
                                   : textIn(language, "زمان سرور", "Server time", "وقت الخادم"),
                               parts.theme, QStringLiteral("serverCaption")),
                  serverClock_ ? static_cast<QWidget*>(serverClock_)
                               : clockCaption(textIn(language, "سرور در دسترس نیست",
                                                     "Server is not available", "الخادم غير متوفر"),
                                              parts.theme, QStringLiteral("serverMissing"))),
        1);
    boardClock_ = runningClock(boardTime_, kClockBoardColour, QStringLiteral("board"));
    panes->addWidget(
        clockPane(clockCaption(textIn(language, "زمان دستگاه", "Device time", "وقت الجهاز"),
                               parts.theme, QStringLiteral("boardCaption")),
                  boardClock_ ? static_cast<QWidget*>(boardClock_)
                              : clockCaption(textIn(language, "دستگاه در دسترس نیست",
                                                    "Device is not available", "الجهاز غير متوفر"),
                                             parts.theme, QStringLiteral("boardMissing"))),
        1);
    return page;
}

AnalogClockView* ClockTab::runningClock(const std::optional<QDateTime>& time, const QColor& readout,
                                        const QString& name) const {
    if (!time) return nullptr;
    auto* clock =
        new AnalogClockView(*time, readout, dialog_.parts().theme.textColor, dialog_.parts().clock);
    clock->setObjectName(name + QStringLiteral("Clock"));
    return clock;
}

void ClockTab::fillClocks(std::function<void()> then) {
    const BuildingSettingsParts& parts = dialog_.parts();
    parts.service.askBoardTime(*building_);
    QPointer<ClockTab> alive(this);
    // The tab may be replaced before the server answers, so the callback holds a guarded pointer
    // and drops a late answer together with its follow-up.
    parts.service.askServerTime([alive, then = std::move(then)](std::optional<QDateTime> time) {
        if (!alive) return;
        alive->serverTimeMissing_ = !time;
        // serverTime_ is filled on both paths, so the follow-up has a time to send even when the
        // server gave none.
        alive->serverTime_ = time ? *time : clockNow(alive->dialog_.parts().clock);
        alive->dialog_.redraw();
        // Runs after serverTime_ is stored, because synchronize's follow-up sends that field to
        // the board.
        if (then) then();
    });
}

void ClockTab::synchronize() {
    QPointer<ClockTab> alive(this);
    fillClocks([alive] {
        if (!alive) return;
        alive->dialog_.parts().service.setBoardTime(*alive->building_, alive->serverTime_);
    });
    dialog_.redraw();
}

} // namespace settings
} // namespace halvoro

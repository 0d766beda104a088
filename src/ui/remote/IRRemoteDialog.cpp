/*
 * Builds a remote's control screen and turns key presses into codes that are sent or learned. The
 * constructor looks the item up once and so settles which of two contents is shown: the rows of
 * keys, or a notice with a device button that leads to takeDevice. With keys, the item's change
 * signal runs refresh, which compares the remote's rows with the copy drawRows kept and rebuilds
 * only on a difference. A press comes back as row, group and position, and press looks up the key,
 * the building and the item again, because each may have changed since the buttons were made.
 */
#include "ui/remote/IRRemoteDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/DecimalText.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteIcon.h"
#include "ui/remote/URProgressView.h"
#include "ui/remote/layouts/KeyGroupView.h"
#include "ui/remote/layouts/RemoteRowLine.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr qreal kControlMaxWidth = 300;
constexpr qreal kControlOneRowHeight = 300;
constexpr qreal kControlRowsHeight = 700;
constexpr int kControlRowGap = 10;
constexpr int kControlPictureSide = 30;

QLabel* controlText(const QString& text, const ThemeColors& theme) {
    // Short texts that fit the screen's 300 on one line.
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.textColor);
    label->setPalette(palette);
    return label;
}

} // namespace

// The remote must not be null: it is dereferenced at once, and through remote_, as the parameter
// has been moved from by then. A null building is accepted and leads to the same content as a
// missing item.
IRRemoteDialog::IRRemoteDialog(const RemoteScreens& screens,
                               const std::shared_ptr<Building>& building,
                               std::shared_ptr<URRemote> remote, QWidget* parent)
    : DialogForm(parent), screens_(screens), building_(building), remote_(std::move(remote)) {
    const auto item = building ? findUniversalRemote(*building, remote_->itemId) : nullptr;
    item_ = item;
    hasDevice_ = item != nullptr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Returning here leaves rows_ null, which refresh and keyButtons test before they use it.
    if (!hasDevice_) {
        column->addWidget(clearScrollArea(notConnectedContent()));
        return;
    }
    rows_ = new QWidget;
    rowLines_ = new QVBoxLayout(rows_);
    rowLines_->setContentsMargins(10, 10, 10, 0);
    rowLines_->setSpacing(0);
    column->addWidget(clearScrollArea(rows_));
    drawRows();
    // Connected to the screen: a closed screen is no longer redrawn.
    connect(item.get(), &Item::changed, this, &IRRemoteDialog::refresh);
}

QString IRRemoteDialog::title() const {
    return QString::fromStdString(remote_->name);
}

// A 280 by 500 window gives 280 by 300 for a remote with one row or none, and 280 by 500 for one
// with three rows, where the window is the tighter limit both ways.
QSizeF IRRemoteDialog::dialogSize(const QSizeF& window) const {
    const qreal height = remote_->rows.size() <= 1 ? kControlOneRowHeight : kControlRowsHeight;
    return {std::min(window.width(), kControlMaxWidth), std::min(window.height(), height)};
}

QList<QWidget*> IRRemoteDialog::leftBar() {
    QList<QWidget*> bar;
    if (const auto item = item_.lock()) {
        sendStatus_ = new URProgressView(item, screens_.context.theme);
        bar << sendStatus_;
    }
    bar << withTrailingGap(new AssetImage(RemoteIcon{remote_->viewType}.image(),
                                          {kControlPictureSide, kControlPictureSide}));
    return bar;
}

// Translates the look of the bar's view back into a status. Before leftBar has made a view,
// qobject_cast gets null and returns null, which counts as nothing and so as idle. The warning
// look leaves the switch for the final return.
std::int64_t IRRemoteDialog::shownSendStatus() const {
    const auto* view = qobject_cast<const URProgressView*>(sendStatus_);
    switch (view ? view->look() : URProgressView::Look::nothing) {
    case URProgressView::Look::nothing:
        return UniversalRemote::idle;
    case URProgressView::Look::sending:
        return UniversalRemote::sending;
    case URProgressView::Look::done:
        return UniversalRemote::acknowledged;
    case URProgressView::Look::warning:
        break;
    }
    return UniversalRemote::noAnswer;
}

QList<QAbstractButton*> IRRemoteDialog::keyButtons() const {
    QList<QAbstractButton*> keys;
    if (!rows_) return keys;
    // The search goes through all levels below rows_, so it can meet buttons that are not keys;
    // the keyPosition property tells them apart, here and in drawRows.
    for (QAbstractButton* button : rows_->findChildren<QAbstractButton*>())
        if (button->property("keyPosition").isValid()) keys << button;
    return keys;
}

void IRRemoteDialog::refresh() {
    if (!rows_) return;
    if (remote_->rows != drawnRows_)
        drawRows();
    else
        rows_->update();
}

void IRRemoteDialog::drawRows() {
    // Spacing and stretch items have no widget. Deleting the null pointer they give does nothing,
    // so one loop clears every kind of item.
    while (QLayoutItem* line = rowLines_->takeAt(0)) {
        delete line->widget();
        delete line;
    }
    // Kept as a copy, so that refresh can still see a difference after the remote has been changed
    // in place.
    drawnRows_ = remote_->rows;
    const auto building = building_.lock();
    // A key without code is learned, which changes the remote: only for those who may.
    const bool mayLearn = building && mayChangeRemotes(screens_, *building);
    for (std::size_t row = 0; row < remote_->rows.size(); ++row) {
        const URRow& shown = remote_->rows[row];
        rowLines_->addWidget(remoteRowLine(shown, [&](const URLayout& group) {
            // The index comes from the address, so group has to be a reference to an element of
            // shown.layouts itself. For the third group the distance from data() is 2; for a copy
            // the subtraction would mean nothing.
            const auto groupIndex = static_cast<std::size_t>(&group - shown.layouts.data());
            QWidget* view =
                keyGroupView(group, screens_.context.theme, screens_.context.language,
                             [screen = QPointer<IRRemoteDialog>(this), row,
                              groupIndex](std::size_t position, bool longPress) {
                                 if (screen) screen->press(row, groupIndex, position, longPress);
                             });
            for (QAbstractButton* key : view->findChildren<QAbstractButton*>()) {
                const QVariant position = key->property("keyPosition");
                if (!position.isValid()) continue;
                const auto at = static_cast<std::size_t>(position.toInt());
                // Whoever may learn gets every key enabled; for others a key needs a code. The
                // range test has to come first: position 4 in a group of 4 keys fails it, and
                // keys[4] is not read.
                key->setEnabled(mayLearn ||
                                (at < group.keys.size() && !group.keys[at].data.empty()));
            }
            return view;
        }));
        rowLines_->addSpacing(kControlRowGap);
    }
    rowLines_->addStretch(1);
}

void IRRemoteDialog::press(std::size_t row, std::size_t group, std::size_t position,
                           bool longPress) {
    const auto building = building_.lock();
    // The indices date from the last drawing and the rows may have shrunk since, so each level is
    // checked before the next one is indexed.
    if (!building || row >= remote_->rows.size() || group >= remote_->rows[row].layouts.size() ||
        position >= remote_->rows[row].layouts[group].keys.size())
        return;
    URKey& key = remote_->rows[row].layouts[group].keys[position];
    // The item as the building has it now, which a synchronisation may have replaced.
    const auto item = findUniversalRemote(*building, remote_->itemId);
    if (!item) return;
    if (key.data.empty()) {
        // Asked again at the press, as the right may have gone since drawRows enabled the button.
        if (!mayChangeRemotes(screens_, *building)) return;
        // The callback can outlive the screen. It has its own copy of the screens and shares the
        // remote, so a learned code is saved even after closing; only the redraw needs the screen.
        // If the building is gone, nothing is saved.
        learnKey(
            screens_, item, remote_, key,
            [screen = QPointer<IRRemoteDialog>(this), screens = screens_, held = building_,
             remote = remote_] {
                if (const auto owner = held.lock()) screens.remoteLists.saveRemote(*owner, remote);
                if (screen) screen->refresh();
            },
            this);
        return;
    }
    SendCodeOptions press;
    press.keyId = key.id;
    press.longClicked = longPress;
    // An id that does not parse as a decimal goes out as 0 and does not stop the press.
    press.remoteId = parseDecimal(remote_->id).value_or(0);
    press.v = key.v;
    item->sendCode(*remote_, key.data, remote_->isRaw, std::move(press));
}

QWidget* IRRemoteDialog::notConnectedContent() {
    const Language language = screens_.context.language;
    const ThemeColors& theme = screens_.context.theme;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    // In a line of its own, so that it starts where the line does in the screen's direction
    // whatever the text's own: the English text of the Arabic screen starts at the right.
    auto* notice = new QHBoxLayout;
    notice->addWidget(controlText(textIn(language, "ریموت به دستگاهی متصل نمی باشد",
                                         "The remote is not connected to a device",
                                         "The remote is not connected to a device"),
                                  theme));
    notice->addStretch(1);
    column->addLayout(notice);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(
        controlText(textIn(language, "انتخاب دستگاه", "Select the device", "Select the device") +
                        QStringLiteral(" : "),
                    theme));
    auto* choose = new QPushButton(textIn(language, "انتخاب نشده", "Not selected", "Not selected"));
    theme.simpleButtonStyle.applyTo(*choose);
    const auto building = building_.lock();
    // The right is read once, when the content is built; the button does not follow later changes.
    choose->setEnabled(building && mayChangeRemotes(screens_, *building));
    connect(choose, &QPushButton::clicked, this, &IRRemoteDialog::chooseDevice);
    line->addWidget(choose);
    line->addStretch(1);
    column->addLayout(line);
    column->addStretch(1);
    deviceButton_ = choose;
    return content;
}

void IRRemoteDialog::chooseDevice() {
    const auto building = building_.lock();
    if (!building) return;
    const Language language = screens_.context.language;
    openDialog(this,
               new PickerDialog<std::shared_ptr<UniversalRemote>>(
                   textIn(language, "انتخاب دستگاه", "Select the device", "Select the device"),
                   universalRemotesOf(*building),
                   [](const std::shared_ptr<UniversalRemote>& item) {
                       return QString::fromStdString(item->title());
                   },
                   [screen = QPointer<IRRemoteDialog>(this)](
                       const std::shared_ptr<UniversalRemote>& item) {
                       if (screen) screen->takeDevice(item);
                   }),
               screens_.context.theme);
}

// The item must not be null. Its id is set before the save so that the stored remote carries it.
// The screen then closes, because its content was settled in the constructor: the keys appear when
// the remote is opened again.
void IRRemoteDialog::takeDevice(const std::shared_ptr<UniversalRemote>& item) {
    remote_->itemId = item->id;
    if (const auto building = building_.lock()) screens_.remoteLists.saveRemote(*building, remote_);
    closeDialog();
}

// A null remote is turned away here because the constructor relies on having one.
void openRemoteControl(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                       const std::shared_ptr<URRemote>& remote, QWidget* from) {
    if (!remote) return;
    openDialog(from, new IRRemoteDialog(screens, building, remote), screens.context.theme);
}

} // namespace halvoro

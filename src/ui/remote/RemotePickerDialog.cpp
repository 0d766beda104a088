/*
 * Fills a scrolling list with a button for each universal remote item and, if asked for, a last
 * button for the remotes without device. What is shown and marked is fixed from `choices` when the
 * picker is built; a press only reports through one of the two callbacks and closes it. The two
 * kinds of button do these two steps in opposite order.
 */
#include "ui/remote/RemotePickerDialog.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "ui/shell/Contrast.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

const char* const RemotePickerDialog::kValidRemotes = "ریموتهای معتبر";
const char* const RemotePickerDialog::kWithoutDevice = "ریموتهای بدون دستگاه";

namespace {

constexpr int kDevicesIcon = 35;
const QColor kChosenItem(0x21, 0x96, 0xF3);
const QColor kChosenWithoutDevice(0xFF, 0x98, 0x00);

// `button` filled with `fill` instead of its style's background; its text takes `inkOn(fill)`.
void fillChosen(QPushButton& button, const QColor& fill) {
    // This sets the button's whole style sheet, so it has to come after
    // simpleButtonStyle.applyTo(), which could otherwise undo the fill.
    button.setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border-radius: 10px; }").arg(cssColor(fill)));
}

} // namespace

RemotePickerDialog::RemotePickerDialog(
    Choices choices, std::function<void(const std::shared_ptr<UniversalRemote>&)> onItem,
    std::function<void()> onWithoutDevice, Language language, const ThemeColors& theme,
    QWidget* parent)
    : DialogForm(parent), language_(language) {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    if (!choices.items.empty()) {
        // The heading sets the items apart from the button below them, so it is left out when that
        // button is not there.
        if (choices.remotesWithoutDevice) {
            heading_ = new FittedLabel(QString::fromUtf8(kValidRemotes), 16, theme.textColor);
            heading_->setBold(true);
            column->addWidget(heading_);
        }
        for (const auto& item : choices.items) {
            // Compares the pointers, not ids or titles: `current` must be the very object in the
            // list to be marked, and a null one marks no item.
            const bool current = item == choices.current;
            // The text colour is given to the button when it is made, so it is chosen to suit the
            // blue fill before that fill is applied.
            auto* button = new TextRowButton(QString::fromStdString(item->title()), 16, 12,
                                             current ? inkOn(kChosenItem)
                                                     : theme.simpleButtonStyle.foreground);
            theme.simpleButtonStyle.applyTo(*button);
            if (current) fillChosen(*button, kChosenItem);
            connect(button, &QPushButton::clicked, this, [this, item, onItem] {
                closeDialog();
                if (onItem) onItem(item);
            });
            column->addWidget(button);
            itemButtons_.push_back(button);
        }
    }
    // Without this flag `showWithoutDevice` has no effect, and withoutDevice_ stays null.
    if (choices.remotesWithoutDevice) {
        column->addSpacing(16);
        const QColor ink = choices.showWithoutDevice ? inkOn(kChosenWithoutDevice)
                                                     : theme.simpleButtonStyle.foreground;
        withoutDevice_ = new QPushButton;
        theme.simpleButtonStyle.applyTo(*withoutDevice_);
        // A push button takes its size hint from its own text and icon, not from a layout inside
        // it. 35 + 20 makes 55, which holds the icon and the row's margins of 5 above and below.
        withoutDevice_->setMinimumHeight(kDevicesIcon + 20);
        auto* row = new QHBoxLayout(withoutDevice_);
        row->setContentsMargins(8, 5, 8, 5);
        auto* icon = new AssetImage(ImagesList::Device, {kDevicesIcon, kDevicesIcon});
        // As with the label below, clicks fall through to the button that holds it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        auto* text = new FittedLabel(QString::fromUtf8(kWithoutDevice), 16, ink);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
        if (choices.showWithoutDevice) fillChosen(*withoutDevice_, kChosenWithoutDevice);
        connect(withoutDevice_, &QPushButton::clicked, this,
                [this, onWithoutDevice = std::move(onWithoutDevice)] {
                    // The local copy keeps the callback alive while it runs. The picker is still
                    // open at that point, and the callback must not delete it, because
                    // closeDialog() follows.
                    const auto run = onWithoutDevice;
                    if (run) run();
                    closeDialog();
                });
        column->addWidget(withoutDevice_);
    }
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(clearScrollArea(list));
}

QString RemotePickerDialog::title() const {
    return textIn(language_, "ریموت را انتخاب کنید", "Select remote", "Select remote");
}

} // namespace halvoro

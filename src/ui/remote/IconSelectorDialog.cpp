/*
 * Offers the device kinds as a grid of picture buttons and reports the one tapped. The item only
 * decides the order: isIrItem feeds iconIds, whose list the constructor lays out from the first
 * cell on. A tap closes the dialog through DialogRoute::closeThen, which is handed the call to
 * onSelect.
 */
#include "ui/remote/IconSelectorDialog.h"

#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/RemoteType.h"
#include "ui/remote/RemoteDialogParts.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr std::int64_t kFirstIcon = 1;
constexpr std::int64_t kLastIcon = 19;
constexpr std::int64_t kAirConditionerIcon = 9;
constexpr int kIconSelectorColumns = 3;
constexpr int kIconSelectorSide = 90;
constexpr int kIconSelectorPicture = 64;

BaseDialogStructure::Options iconSelectorFrame(Language language) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "انتخاب آیکن", "Select icon", "Select icon");
    return options;
}

} // namespace

// A null item counts as not IR, so its grid runs in descending order.
bool isIrItem(const std::shared_ptr<UniversalRemote>& item) {
    return item && sendsRemoteCodes(*item, RemoteType::IR);
}

// Leaving out 9 makes 18 ids, six full rows of three. The third row reads 7, 8, 10 in ascending
// order; reversed, the grid starts with 19, 18, 17.
std::vector<std::int64_t> IconSelectorDialog::iconIds(bool irItem) {
    std::vector<std::int64_t> ids;
    for (std::int64_t id = kFirstIcon; id <= kLastIcon; ++id)
        if (id != kAirConditionerIcon) ids.push_back(id);
    if (!irItem) std::reverse(ids.begin(), ids.end());
    return ids;
}

IconSelectorDialog::IconSelectorDialog(const std::shared_ptr<UniversalRemote>& item,
                                       std::function<void(std::int64_t)> onSelect,
                                       const ThemeColors& theme, Language language)
    : BaseDialogStructure(new QWidget, iconSelectorFrame(language), theme) {
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setSpacing(10);
    int cell = 0;
    for (const std::int64_t id : iconIds(isIrItem(item))) {
        auto* button = new QPushButton;
        theme.simpleButtonStyle.applyTo(*button);
        button->setFixedSize(kIconSelectorSide, kIconSelectorSide);
        button->setProperty("iconId", static_cast<qlonglong>(id));
        auto* inside = new QVBoxLayout(button);
        auto* picture = new AssetImage(remotePicturePath(id),
                                       QSize(kIconSelectorPicture, kIconSelectorPicture), button);
        // The picture lies on top of the button and would otherwise take the mouse events meant
        // for it.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(picture, 0, Qt::AlignCenter);
        connect(button, &QPushButton::clicked, this, [this, id, onSelect] {
            // The inner callback holds copies of onSelect and the id and not the dialog, so it
            // does not depend on the dialog still existing.
            DialogRoute::closeThen(this, [onSelect, id] {
                if (onSelect) onSelect(id);
            });
        });
        // Cells fill row by row: cell 4 goes to row 1, column 1, both counted from 0.
        cells->addWidget(button, cell / kIconSelectorColumns, cell % kIconSelectorColumns,
                         Qt::AlignCenter);
        buttons_.push_back(button);
        ++cell;
    }
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(clearScrollArea(grid));
}

// A 500 by 600 window gives 400 by 540: 90 % of the width is 450 and is cut to 400, while 540
// stays under its limit.
QSizeF IconSelectorDialog::dialogSize(QSizeF window) {
    return windowShareAtMost(window, 0.9, {400, 600});
}

QRect IconSelectorDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

} // namespace halvoro

/*
 * Lists the key groups that still fit into a remote's row and hands the tapped kind to the caller.
 * The constructor asks offeredKinds() what to show, builds a preview row for each kind in
 * previews_, and lays that drawing inside a button. The buttons, their order and the "layoutKind"
 * property thus follow the one list of kinds, while the choice leaves through `onSelect`.
 */
#include "ui/remote/RemoteLayoutSelectorDialog.h"

#include "core/model/remote/URLayout.h"
#include "core/model/remote/URRowLayout.h"
#include "ui/remote/IconSelectorDialog.h"
#include "ui/remote/RemoteDialogParts.h"
#include "ui/remote/layouts/KeyGroupView.h"
#include "ui/remote/layouts/RemoteRowLine.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kLayoutPreviewHeight = 70;

BaseDialogStructure::Options layoutSelectorFrame(Language language) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "انتخاب لایه", "Select layer", "Select layer");
    return options;
}

} // namespace

std::vector<URLayouts> RemoteLayoutSelectorDialog::offeredKinds(bool irItem, std::int64_t space) {
    std::vector<URLayouts> kinds;
    for (std::size_t kind = 0; kind < urLayoutsCount; ++kind)
        if (urLayoutFits(static_cast<URLayouts>(kind), space))
            kinds.push_back(static_cast<URLayouts>(kind));
    // Only the order depends on the item; the test for free space is the same for both. Kinds 0, 2
    // and 5 fitting would come out as 5, 2, 0 for an item that is not IR.
    if (!irItem) std::reverse(kinds.begin(), kinds.end());
    return kinds;
}

RemoteLayoutSelectorDialog::RemoteLayoutSelectorDialog(const std::shared_ptr<UniversalRemote>& item,
                                                       std::int64_t space,
                                                       std::function<void(URLayouts)> onSelect,
                                                       const ThemeColors& theme, Language language)
    : BaseDialogStructure(new QWidget, layoutSelectorFrame(language), theme) {
    const std::vector<URLayouts> kinds = offeredKinds(isIrItem(item), space);
    // Room for all rows up front: growing the vector later would move the earlier rows, which the
    // previews already made still draw from.
    previews_.reserve(kinds.size());
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    for (const URLayouts kind : kinds) {
        // Starting the row puts the group where a line starts and leaves the rest empty.
        previews_.push_back(
            URRow{.align = URRowAlign::start, .layouts = {URLayout::fromType(kind)}});
        auto* button = new QPushButton;
        theme.simpleButtonStyle.applyTo(*button);
        button->setFixedHeight(kLayoutPreviewHeight);
        button->setProperty("layoutKind", static_cast<int>(kind));
        auto* inside = new QVBoxLayout(button);
        inside->setContentsMargins(6, 6, 6, 6);
        QWidget* preview =
            remoteRowLine(previews_.back(), [&theme, language](const URLayout& group) {
                return keyGroupView(group, theme, language, {});
            });
        // Mouse events pass through the preview to the button beneath; otherwise a tap on a drawn
        // key would not count as a tap on the kind.
        preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(preview);
        connect(button, &QPushButton::clicked, this, [this, kind, onSelect] {
            // The inner function holds its own copies of the callback and the kind, so it needs
            // nothing from the dialog once that has closed.
            DialogRoute::closeThen(this, [onSelect, kind] {
                if (onSelect) onSelect(kind);
            });
        });
        column->addWidget(button);
        buttons_.push_back(button);
    }
    column->addStretch(1);
    // The base class is constructed before any button exists, so the finished list goes into
    // content() only here.
    auto* body = new QVBoxLayout(content());
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(clearScrollArea(list));
}

QSizeF RemoteLayoutSelectorDialog::dialogSize(QSizeF window) {
    return windowShareAtMost(window, 0.9, {400, 900});
}

QRect RemoteLayoutSelectorDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

} // namespace halvoro

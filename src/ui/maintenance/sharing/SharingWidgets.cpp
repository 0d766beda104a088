/*
 * Builds the labels, thumbnails, rows and tiles that the sharing dialogs are put together from,
 * and copies share codes. The builders return widgets without a parent, so the caller has to place
 * them in a layout or delete them. They keep no state between calls.
 */
#include "ui/maintenance/sharing/SharingWidgets.h"

#include "core/model/item/Item.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/building/ItemTiles.h"
#include "ui/maintenance/sharing/SharingScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace halvoro {

void copyShareCode(const QString& code, const SharingScreensParts& parts) {
    QGuiApplication::clipboard()->setText(code);
    const AppLocalizations texts(parts.language);
    parts.snackbar.displaySnackbar(std::string(texts.linkShare()),
                                   std::string(texts.copiedInMemory()));
}

QLabel* sharingLabel(const QString& text, const ThemeColors& theme, int pixelSize) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(lineStart(*label));
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(theme.textColor.name()).arg(pixelSize));
    return label;
}

QWidget* sharingThumbnail(const std::shared_ptr<Item>& item, const ItemPresenter& presenter) {
    constexpr int kSide = 50;
    // The blank widget gets the same fixed size, so titles line up in rows with and without an
    // item.
    QWidget* thumbnail = item ? new ItemThumbnailView(item, presenter) : new QWidget;
    thumbnail->setFixedSize(kSide, kSide);
    return thumbnail;
}

QWidget* sharingRow(QWidget* leading, const QString& title, const QString& subtitle,
                    QWidget* trailing, const ThemeColors& theme) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    if (leading) line->addWidget(leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = sharingLabel(title, theme, 16);
    name->setObjectName(QStringLiteral("title"));
    texts->addWidget(name);
    // The label is made even for an empty subtitle.
    QLabel* under = sharingLabel(subtitle, theme, 13);
    under->setObjectName(QStringLiteral("subtitle"));
    // Replaces the whole style sheet set by `sharingLabel`, so the font size has to be given again
    // along with the colour.
    under->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(cssColor(theme.secondaryText)));
    texts->addWidget(under);
    // The stretch gives the texts all spare width and pushes `trailing` to the far end of the row.
    line->addLayout(texts, 1);
    if (trailing) line->addWidget(trailing);
    return row;
}

QPushButton* sharingAddTile(const QString& text, const ThemeColors& theme,
                            std::function<void()> action) {
    auto* tile = new IconTextButton(symbolIcon(Symbol::Add, theme.textColor, 24), text);
    tile->setIconSize(QSize(24, 24));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(48);
    theme.simpleButtonStyle.applyTo(*tile);
    // The action is stored in the connection and lives as long as the tile. An empty one is
    // skipped, because calling an empty `std::function` throws.
    QObject::connect(tile, &QPushButton::clicked, tile, [action = std::move(action)] {
        if (action) action();
    });
    return tile;
}

} // namespace halvoro

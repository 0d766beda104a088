#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractButton;

namespace halvoro {

class Building;
class Item;
class ItemPresenter;
struct ThemeColors;

// What the log manager takes from the window.
struct LogManagerParts {
    // Draws each item's thumbnail.
    const ItemPresenter& presenter;
    const ThemeColors& theme;
    Language language = Language::Persian;
};

// The building's items that keep a log, region by region: a card per region holding at least one
// of them, closed at first; a tap on an item's row opens its log viewer above. It reads the
// building's regions and items once, when it is made: reopening shows what changed since.
class LogManagerDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 800;
    static constexpr int kThumbnailSide = 35;
    static constexpr int kRowHeight = 55;

    LogManagerDialog(std::shared_ptr<Building> building, LogManagerParts parts);
    static LogManagerDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                  LogManagerParts parts);

    // The regions with a card, in the building's order.
    std::vector<std::int64_t> regionIds() const;
    // The header that opens and closes the region's card; null for a region without one.
    QAbstractButton* regionHeader(std::int64_t regionId) const;
    // The rows of the region's loggable items, in the building's order, shown or not.
    std::vector<QAbstractButton*> itemRows(std::int64_t regionId) const;

private:
    struct RegionCard {
        std::int64_t regionId = 0;
        QAbstractButton* header = nullptr;
        QWidget* rows = nullptr;
    };

    QWidget* regionCard(const QString& name, const std::vector<std::shared_ptr<Item>>& items,
                        RegionCard& card);
    QAbstractButton* itemRow(const std::shared_ptr<Item>& item);

    std::shared_ptr<Building> building_;
    LogManagerParts parts_;
    std::vector<RegionCard> cards_;
};

} // namespace halvoro

#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace halvoro {

class Building;
class Item;
class Region;
class TextRowButton;
struct ThemeColors;

// The drop-down of the item selector: its current entry is drawn centred like the entries of its
// list.
class CentredComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Picks one item out of `candidates`, region by region: a drop-down of the building's regions
// that hold a candidate, over the candidates of the chosen region. Tapping one closes the dialog
// and then hands the item to `onPick`. Without a candidate in any region of the building it says
// there is nothing to select.
class ItemSelectorDialog : public DialogForm {
    Q_OBJECT
public:
    using OnPick = std::function<void(const std::shared_ptr<Item>& item)>;

    ItemSelectorDialog(const Building& building, QString title, OnPick onPick,
                       std::vector<std::shared_ptr<Item>> candidates, AppLocalizations texts,
                       const ThemeColors& theme, QWidget* parent = nullptr);

    QString title() const override { return title_; }
    // min(0.5 × width, 400) by min(0.8 × height, 800), in either orientation.
    QSizeF dialogSize(const QSizeF& window) const override;

    // The regions that hold a candidate, in the building's order.
    const std::vector<std::shared_ptr<Region>>& regions() const { return regions_; }
    // The region whose candidates are listed; null when no region holds one.
    const std::shared_ptr<Region>& selectedRegion() const { return selectedRegion_; }
    // The candidates of the selected region, in the candidates' order.
    std::vector<std::shared_ptr<Item>> getItems() const;

    QComboBox* regionSelector() const { return selector_; }
    // The rows shown now, one per item of `getItems()`.
    const std::vector<TextRowButton*>& rows() const { return rows_; }
    // The text shown instead of the selector and rows; null while there is a region to show.
    QLabel* emptyText() const { return emptyText_; }

private:
    void selectRegion(int index);
    void showRows();
    TextRowButton* section(const std::shared_ptr<Item>& item);

    QString title_;
    OnPick onPick_;
    std::vector<std::shared_ptr<Item>> candidates_;
    std::vector<std::shared_ptr<Region>> regions_;
    std::shared_ptr<Region> selectedRegion_;
    const ThemeColors& theme_;
    CentredComboBox* selector_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::vector<TextRowButton*> rows_;
    QLabel* emptyText_ = nullptr;
};

} // namespace halvoro

#pragma once

#include "ui/scenario/program/ThenDialog.h"

#include <array>
#include <memory>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QToolButton;

namespace halvoro {

class Item;
class Region;
class ThenItems;

// Ticks, region by region, the switchable items (not the shared ones) that a program switches,
// and for each whether it goes off, on or toggles. A tick appends the item's entry, switched
// off; clearing removes it; the entries keep the order they were ticked in, across regions, and
// entries of items not listed stay as they are. Done shows while there is an entry.
class ItemsThenDialog : public ThenDialog {
    Q_OBJECT
public:
    // One listed item: its box, its name and the off, on and toggle buttons.
    struct Row {
        std::shared_ptr<Item> item;
        QWidget* card = nullptr;
        QBoxLayout* parts = nullptr;
        QCheckBox* box = nullptr;
        std::array<QToolButton*, 3> states{};
    };

    ItemsThenDialog(ThenItems& then, const Parts& parts);
    // min(W, 500) by min(0.8 H, 800).
    QSizeF dialogSize(QSizeF window) const override;

    QComboBox* regionSelector() const;
    const std::shared_ptr<Region>& selectedRegion() const { return selected_; }
    void selectRegion(int index);
    const std::vector<Row>& rows() const { return rows_; }

protected:
    bool doneShown() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillRows();
    Row section(const std::shared_ptr<Item>& item);
    void tick(std::int64_t id, bool ticked);
    void setState(std::int64_t id, std::int64_t state);
    void redraw();
    // Name above the choice on a window narrower than 800, beside it otherwise.
    void layOutRows();

    ThenItems& record_;
    std::vector<std::shared_ptr<Region>> regions_;
    std::vector<std::shared_ptr<Item>> candidates_;
    std::shared_ptr<Region> selected_;
    QComboBox* selector_ = nullptr;
    QBoxLayout* list_ = nullptr;
    std::vector<Row> rows_;
};

} // namespace halvoro

#pragma once

#include "ui/items/security/SecurityDialog.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class QVBoxLayout;

namespace halvoro {

class ItemDialogButton;

// A panel tab of one titled card of rows, made afresh from the panel at each redraw.
class RowsTab : public SecurityTab {
    Q_OBJECT
public:
    void redraw() final;
    const QList<ItemDialogButton*>& rows() const { return rows_; }

protected:
    using AddRow = std::function<void(ItemDialogButton* row)>;

    RowsTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId);
    virtual QString title() const = 0;
    // Hands `add` the rows of the panel as it is now.
    virtual void addRows(const AddRow& add) = 0;

    const SecurityScreens& screens_;
    std::int64_t buildingId_;
    std::int64_t panelId_;

private:
    QVBoxLayout* column_;
    QWidget* page_ = nullptr;
    QList<ItemDialogButton*> rows_;
};

} // namespace halvoro

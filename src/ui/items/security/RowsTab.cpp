/*
 * Rebuilds a tab's titled page from the rows its subclass supplies; subclasses must call redraw
 * from their own constructor, since title and addRows are pure virtual here.
 */
#include "ui/items/security/RowsTab.h"

#include "ui/items/security/SecurityScreens.h"

#include <QVBoxLayout>

namespace halvoro {

RowsTab::RowsTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId)
    : screens_(screens), buildingId_(buildingId), panelId_(panelId),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
}

void RowsTab::redraw() {
    rows_.clear();
    // The old page is deleted later, from the event loop, so a row may cause a redraw from its own
    // handler.
    if (page_) page_->deleteLater();
    QList<QWidget*> rows;
    // Each row goes into two lists: rows_ for callers of rows(), and the local one for the page.
    addRows([this, &rows](ItemDialogButton* row) {
        rows_.push_back(row);
        rows.push_back(row);
    });
    page_ = new ItemDialogPage(title(), rows, screens_.dialogs.theme);
    column_->addWidget(page_);
}

} // namespace halvoro

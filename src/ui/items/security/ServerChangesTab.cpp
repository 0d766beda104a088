#include "ui/items/security/ServerChangesTab.h"

#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"

#include <QPointer>
#include <QVBoxLayout>

namespace halvoro {

ServerChangesTab::ServerChangesTab(const SecurityScreens& screens, std::int64_t buildingId,
                                   std::int64_t panelId, std::function<void(bool)> onChanged)
    : screens_(screens), buildingId_(buildingId), panelId_(panelId),
      onChanged_(std::move(onChanged)), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
}

void ServerChangesTab::redraw() {
    if (page_) page_->deleteLater();
    if (busy_) {
        page_ = new CircularProgress(48, screens_.dialogs.theme.textColor);
        column_->addWidget(page_, 1, Qt::AlignCenter);
        return;
    }
    page_ = makePage();
    column_->addWidget(page_, 1);
}

void ServerChangesTab::run(const Request& request) {
    busy_ = true;
    redraw();
    request(AlarmPanelRequests({screens_.server, screens_.flows}),
            [self = QPointer<ServerChangesTab>(this)](bool accepted) {
                if (!self) return;
                self->busy_ = false;
                self->redraw();
                if (!accepted) return self->screens_.refused();
                if (self->onChanged_) self->onChanged_(true);
            });
}

} // namespace halvoro

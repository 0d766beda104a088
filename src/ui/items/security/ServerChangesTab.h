#pragma once

#include "core/services/building/AlarmPanelRequests.h"
#include "ui/items/security/SecurityDialog.h"

#include <cstdint>
#include <functional>

class QVBoxLayout;

namespace halvoro {

// A panel tab whose changes the server keeps (users, phone numbers): while a request runs it
// shows only a progress circle; a change the server takes is reported to `onChanged`, a refusal
// is told to the user, and the progress ends either way.
class ServerChangesTab : public SecurityTab {
    Q_OBJECT
public:
    void redraw() final;
    bool busy() const { return busy_; }

protected:
    using Request = std::function<void(const AlarmPanelRequests& requests,
                                       const AlarmPanelRequests::Done& done)>;

    ServerChangesTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
                     std::function<void(bool)> onChanged);
    // The tab's content while no request runs.
    virtual QWidget* makePage() = 0;
    void run(const Request& request);

    const SecurityScreens& screens_;
    std::int64_t buildingId_;
    std::int64_t panelId_;

private:
    std::function<void(bool)> onChanged_;
    QVBoxLayout* column_;
    QWidget* page_ = nullptr;
    bool busy_ = false;
};

} // namespace halvoro

#pragma once

#include "ui/items/security/ServerChangesTab.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

class ToggleSwitch;
class User;

// Who may use the panel, kept by the server: each panel user with its calls switch and, but for
// the administrator, a delete button; "Change Admin" and "Add" (a building member who is no
// guest and not yet a panel user, with a 4-digit code).
class UsersTab : public ServerChangesTab {
    Q_OBJECT
public:
    UsersTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
             std::function<void(bool)> onChanged);

    // Null while busy, and "Add" also without a member to add.
    QPushButton* addButton() const { return add_; }
    QPushButton* changeAdminButton() const { return changeAdmin_; }
    const QList<ToggleSwitch*>& callSwitches() const { return switches_; }
    // Per panel user, null for the administrator.
    const QList<QWidget*>& deleteButtons() const { return deletes_; }

    // The building's members who may be added, and those who may become administrator.
    using Members = std::vector<std::shared_ptr<User>>;
    Members addable() const { return members(false); }
    Members adminCandidates() const { return members(true); }

protected:
    QWidget* makePage() override;

private:
    // The building's members who are panel users, or who are neither panel users nor guests.
    Members members(bool panelUsers) const;
    void add(const std::shared_ptr<User>& member);

    QPointer<QPushButton> add_;
    QPointer<QPushButton> changeAdmin_;
    QList<ToggleSwitch*> switches_;
    QList<QWidget*> deletes_;
};

} // namespace halvoro

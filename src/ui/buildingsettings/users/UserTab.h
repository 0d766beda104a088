#pragma once

#include "core/services/buildingsettings/UserAccessService.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"

#include <QIcon>

class QAbstractButton;

namespace halvoro {

class User;

namespace settings {

struct CreateUserParts;

// The people who may use the building: the owner adds one by mobile number with the code the
// server sends there, the administrator changes a user's rights and regions (a long press on
// the user) or removes the user; admins' numbers can be called.
class UserTab : public SettingsTab {
    Q_OBJECT
public:
    UserTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    QString title() const override;
    QList<QWidget*> leftBar() override;
    QWidget* mainPage() override;

    // The add flow: the mobile pad, the number's look-up, the code pad, then the user dialog.
    void showMobilePadDialog();
    // Opens the user dialog for `user` (the tab's own user when none).
    void showCreateUserDialog(const std::shared_ptr<User>& user = {});
    void showDeleteUserDialog(std::int64_t userId);
    // Hands the building to another administrator: the number, a code sent there, a code sent
    // to this administrator, the name when the number has no account, then the dashboard.
    void showChangeAdminDialog();
    void refresh();

    const std::shared_ptr<User>& user() const { return user_; }

private:
    // The icons every entry shares.
    struct EntryLook {
        QIcon remove;
        QIcon call;
    };
    QWidget* entry(const std::shared_ptr<User>& shown, const User* account, const EntryLook& look);
    CreateUserParts userParts() const;
    void askAdminCodes(std::shared_ptr<UserAccessService::AdminChange> change);
    void sendAdminChange(std::shared_ptr<UserAccessService::AdminChange> change);
    // Says why a step of the change failed; false when it went through.
    bool adminChangeRefused(UserAccessService::Outcome outcome) const;
    // Opens `dialog` over the topmost one.
    void openOnTop(QWidget* dialog);

    std::shared_ptr<User> user_;
};

} // namespace settings
} // namespace halvoro

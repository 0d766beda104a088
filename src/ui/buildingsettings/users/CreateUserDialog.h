#pragma once

#include "core/services/buildingsettings/UserAccessService.h"
#include "core/support/l10n/Language.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace halvoro {

class Auth;
class Building;
class Snackbar;
class User;
struct ThemeColors;

namespace settings {

// What the user dialog needs of the application.
struct CreateUserParts {
    UserAccessService& service;
    const Auth& auth;
    const Snackbar& snackbar;
    const ThemeColors& theme;
    Language language;
};

// Saves one building user's rights and regions, or (`addGuest`) a guest access level's. The
// regions' ticks live on the building's regions; the rights on the dialog. Saving closes the
// dialog and, once the server took it ("ok" or "existing"), the page beneath it too; only "ok"
// runs `onDone`.
class CreateUserDialog : public QWidget {
    Q_OBJECT
public:
    CreateUserDialog(std::shared_ptr<Building> building, std::function<void()> onDone,
                     std::shared_ptr<User> user, CreateUserParts parts, bool addGuest = false,
                     bool existing = false);

    // Opens the dialog in its frame over `from`'s window.
    static CreateUserDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                  std::function<void()> onDone, std::shared_ptr<User> user,
                                  CreateUserParts parts, bool existing);
    // Opens it to make a new guest access level of `building` (the guest manager's opener).
    static CreateUserDialog* openForGuest(QWidget* from, std::shared_ptr<Building> building,
                                          CreateUserParts parts, std::function<void()> onDone);

    const UserAccessService::Rights& rights() const { return rights_; }
    QCheckBox* rightBox(const std::string& key) const;
    QCheckBox* regionBox(std::int64_t regionId) const;
    QLineEdit* nameField() const { return nameField_; }
    void setAllRights(bool granted);
    void setAllRegions(bool ticked);
    // The done button: sends the rights and the ticked regions.
    void save();

private:
    QWidget* card(const QString& title, const QString& objectName,
                  const std::function<void(bool)>& setAll, QWidget* children);
    void closeWithPageBeneath();
    // Puts `dialog` in its frame, titled by its mode with the done button, over `from`.
    static CreateUserDialog* framed(QWidget* from, CreateUserDialog* dialog);

    std::shared_ptr<Building> building_;
    std::function<void()> onDone_;
    std::shared_ptr<User> user_;
    CreateUserParts parts_;
    bool addGuest_;
    bool existing_;
    QString guestName_;
    UserAccessService::Rights rights_;
    std::map<std::string, QCheckBox*> rightBoxes_;
    std::map<std::int64_t, QCheckBox*> regionBoxes_;
    QLineEdit* nameField_ = nullptr;
};

} // namespace settings
} // namespace halvoro

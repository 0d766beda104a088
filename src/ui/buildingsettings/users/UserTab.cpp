/*
 * Lists the building's users and runs the steps for adding, editing, calling and deleting them and
 * for handing the administration to someone else. The longer tasks are chains of dialogs, each
 * opened from the callback of the one before or from the service's reply. Adding collects its
 * values in user_, while the change of administrator carries its own shared AdminChange from step
 * to step. Those callbacks hold the tab through a QPointer, because it can be gone when the user
 * or the server answers. A change to the list ends in a redraw of the settings dialog.
 */
#include "ui/buildingsettings/users/UserTab.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/buildingsettings/UserAccessService.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/buildingsettings/users/CreateUserDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace halvoro {
namespace settings {
namespace {

// Only a plain phone number goes to the system's handler: any other text from the server could
// make the link name something else.
bool userTabDialable(const std::string& mobile) {
    // Takes an optional plus sign and 3 to 15 digits and nothing else: "110" passes, while "12" is
    // too short and "11-0" fails on the dash.
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9]{3,15}$"));
    return number.match(QString::fromStdString(mobile)).hasMatch();
}

} // namespace

// The number and code pads write into user_ without a null check, so it starts as an empty
// account. showCreateUserDialog replaces it only with a user that is not null.
UserTab::UserTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : SettingsTab(std::move(building), dialog), user_(std::make_shared<User>()) {}

QString UserTab::title() const {
    return textIn(dialog_.parts().language, "کاربران", "Users", "المستخدمون");
}

// Needs the dialog's userAccess service to be set, as it is dereferenced here. The result holds
// references to the application's objects and a copy of the language, so it can be passed on by
// value.
CreateUserParts UserTab::userParts() const {
    const BuildingSettingsParts& parts = dialog_.parts();
    return {*parts.userAccess, parts.auth, parts.snackbar, parts.theme, parts.language};
}

QList<QWidget*> UserTab::leftBar() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const QColor text = parts.theme.textColor;
    QList<QWidget*> bar;
    bar << settingsHelpButton(dialog_, "userTab");
    // The account is tested first because it is dereferenced in the second half. With nobody
    // signed in there is no add button.
    if (parts.auth.user && UserAccessService::mayAddUsers(*building_, *parts.auth.user)) {
        auto* add = settingsBarButton(symbolIcon(Symbol::Add, text, 30), QStringLiteral("addUser"));
        connect(add, &QToolButton::clicked, this, &UserTab::showMobilePadDialog);
        bar << add;
    }
    auto* reload = settingsRefreshButton(dialog_.rotation(), text, QStringLiteral("refresh"));
    connect(reload, &QToolButton::clicked, this, &UserTab::refresh);
    bar << reload;
    return bar;
}

void UserTab::refresh() {
    QPointer<UserTab> alive(this);
    dialog_.parts().userAccess->refreshUsers(*building_, [alive] {
        if (!alive) return;
        const auto& account = alive->dialog_.parts().auth.user;
        // The refresh can leave the account with a new Building object for the same id. The tab
        // moves over to it, or the redraw would show the old object's users. If the account no
        // longer has the building, the tab keeps the one it holds and still redraws.
        if (account)
            if (auto fresh = account->findBuilding(alive->building_->id))
                alive->building_ = std::move(fresh);
        alive->dialog_.redraw();
    });
}

QWidget* UserTab::mainPage() {
    const BuildingSettingsParts& parts = dialog_.parts();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    if (UserAccessService::mayChangeAdmin(*building_)) {
        auto* change =
            new QPushButton(textIn(parts.language, "تغییر مدیر", "Change Admin", "تغيير المدير"));
        change->setObjectName(QStringLiteral("changeAdmin"));
        connect(change, &QPushButton::clicked, this, &UserTab::showChangeAdminDialog);
        column->addWidget(change);
    }
    // Tells a user who is not the administrator whom to turn to. The list below is shown all the
    // same, with fewer buttons and with hidden numbers.
    if (!building_->isAdmin) {
        auto* notice = new QLabel(textIn(
            parts.language,
            "در حال حاضر مدیریت ساختمان در دست کاربر دیگری است. اگر شما مدیر ساختمان هستید، "
            "برای دریافت مدیریت ساختمان با مدیر فعلی تماس بگیرید.",
            "At the moment, the building management is in the hands of another user. If you are "
            "the building manager, contact the current manager to get the building management.",
            "في الوقت الحالي، إدارة المبنى بيد مستخدم آخر. إذا كنت مدير المبنى، فتواصل مع المدير "
            "الحالي للحصول على إدارة المبنى."));
        notice->setObjectName(QStringLiteral("otherAdminNotice"));
        notice->setWordWrap(true);
        notice->setAttribute(Qt::WA_StyledBackground);
        notice->setStyleSheet(
            QStringLiteral("#otherAdminNotice { background: %1; border-radius: 12px; padding: "
                           "12px; }")
                .arg(parts.theme.flowMenuColor.name(QColor::HexArgb)));
        column->addWidget(notice);
    }
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("userList"));
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(4);
    const User* account = parts.auth.user.get();
    // Drawn once for the whole list: a long list stays quick to open.
    const EntryLook look{symbolIcon(Symbol::Delete, parts.theme.textColor, 30),
                         QIcon(imagePath(ImagesList::Call))};
    // Guests are left out, and either sign is enough: a role of "guest" or the guest flag. The
    // null test comes first because the list can hold empty entries.
    for (const auto& user : building_->users)
        if (user && user->role != "guest" && !user->guest)
            rows->addWidget(entry(user, account, look));
    // Keeps a short list at the top instead of spreading its rows over the page.
    rows->addStretch(1);
    column->addWidget(clearScrollArea(list), 1);
    return page;
}

// Builds one row as a flat button that holds the labels and the smaller buttons. What it shows
// depends on the viewer, on the user shown, and on whether the two are the same. The account may
// be null, and then no row counts as the viewer's own. The icons come in through look, drawn once
// by mainPage.
QWidget* UserTab::entry(const std::shared_ptr<User>& shown, const User* account,
                        const EntryLook& look) {
    const User& user = *shown;
    const BuildingSettingsParts& parts = dialog_.parts();
    const Language language = parts.language;
    const bool manages = UserAccessService::mayManageUsers(*building_);
    const bool self = account && account->id == user.id;
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("userEntry"));
    button->setFlat(true);
    button->setMinimumHeight(64);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(10, 4, 10, 4);
    if (user.isAdmin) {
        auto* badge = new QLabel(textIn(language, "مدیر", "Admin", "المدير"));
        badge->setObjectName(QStringLiteral("adminBadge"));
        badge->setStyleSheet(QStringLiteral(
            "background: #3F51B5; color: white; border-radius: 8px; padding: 4px 8px;"));
        row->addWidget(badge);
    }
    // The handler keeps the id and not the user, so it stays usable if the list is replaced while
    // the row is on screen.
    const std::int64_t id = user.id;
    if (manages) {
        auto* remove = settingsBarButton(look.remove, QStringLiteral("deleteUser"));
        connect(remove, &QToolButton::clicked, this, [this, id] { showDeleteUserDialog(id); });
        row->addWidget(remove);
    }
    auto* names = new QVBoxLayout;
    QString name = QString::fromStdString(user.name);
    if (self) name += QStringLiteral(" (%1)").arg(textIn(language, "شما", "You", "أنت"));
    auto* nameLabel = new QLabel(name);
    nameLabel->setObjectName(QStringLiteral("userName"));
    QFont nameFont = nameLabel->font();
    nameFont.setPixelSize(20);
    nameLabel->setFont(nameFont);
    // A number is readable if the viewer is the administrator, if the row is an administrator's,
    // or if it is the viewer's own. An ordinary user thus sees their own number and the
    // administrator's, and for everyone else a fixed run of stars that does not give away the
    // number's length.
    const bool showsNumber = building_->isAdmin || user.isAdmin || self;
    auto* mobile = new QLabel(showsNumber ? QString::fromStdString(user.mobile)
                                          : QStringLiteral("***********"));
    mobile->setObjectName(QStringLiteral("userMobile"));
    QFont mobileFont = mobile->font();
    mobileFont.setPixelSize(16);
    mobile->setFont(mobileFont);
    // Latin names and numbers stand where the dialog's lines start, as its own words do.
    nameLabel->setAlignment(lineStart(*nameLabel));
    mobile->setAlignment(lineStart(*mobile));
    names->addWidget(nameLabel);
    names->addWidget(mobile);
    row->addLayout(names, 1);
    if (user.isAdmin) {
        auto* call = settingsBarButton(look.call, QStringLiteral("call"));
        // Copied, so the click does not depend on the User object still being there.
        const std::string number = user.mobile;
        connect(call, &QToolButton::clicked, this, [this, number] {
            // Tested at the click, so a number that does not fit still has its button, but
            // pressing it does nothing.
            if (!userTabDialable(number)) return;
            const QUrl link(QStringLiteral("tel://") + QString::fromStdString(number));
            // An openUrl function in the dialog's parts takes the place of the system's handler
            // when one is set.
            if (dialog_.parts().openUrl)
                dialog_.parts().openUrl(link);
            else
                QDesktopServices::openUrl(link);
        });
        row->addWidget(call);
    }
    if (manages) {
        // A user removed since the row was drawn is no longer there to lock, and the long press
        // then opens nothing.
        std::weak_ptr<User> weak = shown;
        new LongPress(*button, [this, weak] {
            if (const auto held = weak.lock()) showCreateUserDialog(held);
        });
    }
    return button;
}

// Opens the rights form for a given user, or for the account the pads have filled in when called
// without one. The first is the way of the long press, the second the last step of adding a user.
void UserTab::showCreateUserDialog(const std::shared_ptr<User>& user) {
    if (user) user_ = user;
    // The form opens over the topmost dialog, if there is one, and otherwise over the settings
    // dialog. Opening it over the settings dialog while a pad is up would leave the pad out of the
    // chain that CreateUserDialog closes after a save.
    DialogRoute* top = DialogRoute::topmostOver(dialog_.window());
    QWidget* from = top ? static_cast<QWidget*>(top) : &dialog_;
    QPointer<UserTab> alive(this);
    // The service and the building are held apart from the tab, so the refresh after a save runs
    // even if the tab is gone by then. Only the redraw needs the tab.
    UserAccessService& service = *dialog_.parts().userAccess;
    const std::shared_ptr<Building> building = building_;
    CreateUserDialog::open(
        from, building_,
        [alive, &service, building] {
            service.refreshUsers(*building, [alive] {
                if (alive) alive->dialog_.redraw();
            });
        },
        user_, userParts(), user_->id != 0);
}

// Adds a user in four steps: the number pad, a lookup of the number on the server, the code pad,
// and then the rights form. Each step stores its part in user_, and the form reads them all from
// there.
void UserTab::showMobilePadDialog() {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<UserTab> alive(this);
    DialogRoute::open(
        &dialog_,
        new MobilePadDialog(
            [alive](const QString& number) {
                if (!alive) return;
                alive->user_->mobile = number.toStdString();
                alive->dialog_.parts().userAccess->lookUpNumber(
                    number.toStdString(), [alive](std::optional<Json> content) {
                        // Nothing back: the pad stays open for another number.
                        if (!alive || !content) return;
                        // Each field is tested for presence and type before it is read, because
                        // the JSON library's get throws when the type does not match.
                        if (const auto id = content->find("user_id");
                            id != content->end() && id->is_number_integer())
                            alive->user_->id = id->get<std::int64_t>();
                        if (const auto name = content->find("name");
                            name != content->end() && name->is_string())
                            alive->user_->name = name->get<std::string>();
                        const BuildingSettingsParts& at = alive->dialog_.parts();
                        // Looked up when the reply is in and not before, since the dialogs on
                        // screen can have changed while the server was asked.
                        DialogRoute* pad = DialogRoute::topmostOver(alive->dialog_.window());
                        DialogRoute::open(pad ? static_cast<QWidget*>(pad) : &alive->dialog_,
                                          new CodePadDialog(
                                              [alive](const QString& code) {
                                                  if (!alive) return;
                                                  // The form passes this on as the draft's code when
                                                  // it saves.
                                                  alive->user_->password = code.toStdString();
                                                  alive->showCreateUserDialog();
                                              },
                                              5, std::nullopt, AppLocalizations(at.language),
                                              at.theme));
                    });
            },
            AppLocalizations(parts.language), parts.theme));
}

// Takes an id and not a user, so the question can stay open while the list changes.
void UserTab::showDeleteUserDialog(std::int64_t userId) {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<UserTab> alive(this);
    DialogRoute::open(&dialog_, new ConfirmationDialog(
                                    textIn(parts.language, "آیا از حذف کاربر اطمینان دارید؟",
                                           "Are you sure you want to delete the user?",
                                           "هل أنت متأكد أنك تريد حذف المستخدم؟"),
                                    [alive, userId](bool ok) {
                                        // Both a refusal and a tab that has gone end here. The
                                        // building is then read from the tab at the moment of the
                                        // answer, so a refresh in between is taken into account.
                                        if (!ok || !alive) return;
                                        alive->dialog_.parts().userAccess->removeUser(
                                            *alive->building_, userId,
                                            [alive](UserAccessService::Outcome outcome) {
                                                if (!alive) return;
                                                // The row goes with the redraw and no message is
                                                // shown. Any other outcome leaves the list as it is
                                                // and shows the warning.
                                                if (outcome == UserAccessService::Outcome::accepted)
                                                    return alive->dialog_.redraw();
                                                alive->dialog_.parts().snackbar.displaySnackbar(
                                                    "Warning", "The user was not deleted");
                                            });
                                    },
                                    AppLocalizations(parts.language), parts.theme));
}

// Opens a dialog over whatever is on top at that moment, or over the settings dialog when nothing
// is. The later steps of the administrator change use it because they start from replies, when the
// screen may have changed.
void UserTab::openOnTop(QWidget* dialog) {
    DialogRoute* top = DialogRoute::topmostOver(dialog_.window());
    DialogRoute::open(top ? static_cast<QWidget*>(top) : &dialog_, dialog);
}

// First step of handing over the administration: asks for the new administrator's number and looks
// it up. The steps then run through askAdminCodes to sendAdminChange.
void UserTab::showChangeAdminDialog() {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<UserTab> alive(this);
    auto* pad = new MobilePadDialog(
        [alive](const QString& number) {
            if (!alive) return;
            // The number pad is closed before the lookup starts, unlike the one for adding a user,
            // which stays open for another number.
            if (DialogRoute* top = DialogRoute::topmostOver(alive->dialog_.window()))
                DialogRoute::closeEnclosing(top->content());
            // Shared by the callbacks of all the steps, each of which adds its part. It goes away
            // with the last callback that holds it, so a change broken off halfway leaves nothing
            // behind in the tab.
            auto change = std::make_shared<UserAccessService::AdminChange>();
            change->mobile = number.toStdString();
            alive->dialog_.parts().userAccess->lookUpNumber(
                change->mobile,
                [alive, change](std::optional<Json> content) {
                    // With nothing back from the server the change ends here, and no code is asked
                    // for.
                    if (!alive || !content) return;
                    // The id is taken only together with a name. A reply without a name leaves
                    // both unset, and sendAdminChange asks for the name later.
                    if (const auto name = content->find("name");
                        name != content->end() && name->is_string()) {
                        change->name = name->get<std::string>();
                        const auto id = content->find("user_id");
                        if (id != content->end() && id->is_number_integer())
                            change->userId = id->get<std::int64_t>();
                    }
                    alive->askAdminCodes(change);
                },
                false);
        },
        AppLocalizations(parts.language), parts.theme);
    DialogRoute::open(&dialog_, pad);
}

// Asks for two codes in a row, first the one sent to the new administrator and then the one sent
// to the old. The second pad opens only after confirmNewAdmin has accepted the first code, and
// only then can sendAdminChange run.
void UserTab::askAdminCodes(std::shared_ptr<UserAccessService::AdminChange> change) {
    const BuildingSettingsParts& parts = dialog_.parts();
    const Language language = parts.language;
    QPointer<UserTab> alive(this);
    // Also answers true when the tab is gone, so a caller that stops on true never touches a
    // deleted tab. The test for the tab has to come first, as adminChangeRefused is a call on it.
    const auto refused = [alive](UserAccessService::Outcome outcome) {
        return !alive || alive->adminChangeRefused(outcome);
    };
    openOnTop(new CodePadDialog(
        [alive, change, refused, language](const QString& code) {
            if (!alive) return;
            // Set before confirmNewAdmin is called, because the code travels inside the change.
            change->code = code.toStdString();
            alive->dialog_.parts().userAccess->confirmNewAdmin(
                *alive->building_, *change,
                [alive, change, refused, language](UserAccessService::Outcome outcome) {
                    if (refused(outcome)) return;
                    const BuildingSettingsParts& at = alive->dialog_.parts();
                    alive->openOnTop(new CodePadDialog(
                        [alive, change](const QString& adminCode) {
                            if (!alive) return;
                            change->adminCode = adminCode.toStdString();
                            alive->sendAdminChange(change);
                        },
                        5,
                        textIn(language, "کد تایید ارسال شده به مدیر قبلی",
                               "Verification code sent to old administrator",
                               "رمز التحقق المرسل إلى المدير السابق"),
                        AppLocalizations(language), at.theme));
                });
        },
        5,
        textIn(language, "کد تایید ارسال شده به مدیر جدید",
               "Verification code sent to new administrator",
               "رمز التحقق المرسل إلى المدير الجديد"),
        AppLocalizations(language), parts.theme));
}

// Sends the finished change, or first asks for a name if the lookup gave none. The name dialog
// calls this method again, and as the name is then filled in, the second call goes straight to the
// service.
void UserTab::sendAdminChange(std::shared_ptr<UserAccessService::AdminChange> change) {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<UserTab> alive(this);
    if (change->name.empty()) {
        openOnTop(new RenameDialog(
            {.text = {},
             .title = textIn(parts.language, "نام مدیر جدید را وارد کنید",
                             "Enter the name of the new administrator", "أدخل اسم المدير الجديد"),
             .minLength = 1,
             .onSubmit =
                 [alive, change](const QString& name) {
                     // A name of spaces alone is refused here: " " has a length of 1 but is empty
                     // once trimmed. The change then stays unsent.
                     if (!alive || name.trimmed().isEmpty()) return;
                     change->name = name.toStdString();
                     alive->sendAdminChange(change);
                 }},
            parts.snackbar, parts.theme));
        return;
    }
    parts.userAccess->changeAdmin(*building_, *change, [alive](UserAccessService::Outcome outcome) {
        // Called for its message alone, since no step follows that would have to be stopped.
        if (alive) alive->adminChangeRefused(outcome);
    });
}

// Tells the user why a step failed and returns true, so the caller can stop. An accepted outcome
// gives false and shows nothing. A missing right has its own text, and all other failures share
// one.
bool UserTab::adminChangeRefused(UserAccessService::Outcome outcome) const {
    if (outcome == UserAccessService::Outcome::accepted) return false;
    dialog_.parts().snackbar.displaySnackbar("Warning",
                                             outcome == UserAccessService::Outcome::notAllowed
                                                 ? "Only the building's administrator may change it"
                                                 : "The administrator was not changed");
    return true;
}

} // namespace settings
} // namespace halvoro

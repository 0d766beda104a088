#include "ui/items/security/UsersTab.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/services/building/AlarmPanelRequests.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

bool isPanelUser(const Security& panel, const User& member) {
    return std::any_of(panel.users.begin(), panel.users.end(),
                       [&member](const SecurityUser& user) { return user.userId == member.id; });
}

QString nameOf(const std::shared_ptr<User>& member) {
    return QString::fromStdString(member->name);
}

} // namespace

UsersTab::UsersTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
                   std::function<void(bool)> onChanged)
    : ServerChangesTab(screens, buildingId, panelId, std::move(onChanged)) {
    redraw();
}

UsersTab::Members UsersTab::members(bool panelUsers) const {
    Members members;
    const auto building = screens_.building(buildingId_);
    const auto panel = screens_.panel(buildingId_, panelId_);
    if (!building || !panel) return members;
    panel->fillOptions();
    for (const auto& member : building->users)
        if (member && isPanelUser(*panel, *member) == panelUsers &&
            (panelUsers || !member->isGuest()))
            members.push_back(member);
    return members;
}

QWidget* UsersTab::makePage() {
    switches_.clear();
    deletes_.clear();
    const ThemeColors& theme = screens_.dialogs.theme;
    const Language language = screens_.dialogs.language;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    changeAdmin_ = securityHeadButton(
        {}, textIn(language, "تغییر مدیریت", "Change Admin", "إدارة التغيير"), theme);
    connect(changeAdmin_, &QPushButton::clicked, this, [this, language] {
        openDialog(this,
                   new PickerDialog<std::shared_ptr<User>>(
                       textIn(language, "تغییر مدیریت", "Change Admin", "إدارة التغيير"),
                       adminCandidates(), nameOf,
                       [self = QPointer<UsersTab>(this)](const std::shared_ptr<User>& member) {
                           if (!self) return;
                           self->run([panelId = self->panelId_,
                                      userId = member->id](const AlarmPanelRequests& requests,
                                                           const AlarmPanelRequests::Done& done) {
                               requests.setAdmin(panelId, userId, done);
                           });
                       }),
                   screens_.dialogs.theme);
    });
    if (!addable().empty()) {
        add_ = securityHeadButton(symbolIcon(Symbol::Add, theme.textColor, 22),
                                  textIn(language, "افزودن", "Add", "يضيف"), theme);
        connect(add_, &QPushButton::clicked, this, [this, language] {
            Members members = addable();
            if (members.empty()) return redraw();
            openDialog(this,
                       new PickerDialog<std::shared_ptr<User>>(
                           textIn(language, "انتخاب کاربر", "select user", "اختيار المستخدم"),
                           std::move(members), nameOf,
                           [self = QPointer<UsersTab>(this)](const std::shared_ptr<User>& member) {
                               if (self) self->add(member);
                           }),
                       screens_.dialogs.theme);
        });
    }
    column->addWidget(
        securityTabHeader(QStringLiteral("مدیریت کاربران"), changeAdmin_, add_, theme));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    const auto building = screens_.building(buildingId_);
    const auto panel = screens_.panel(buildingId_, panelId_);
    if (building && panel) {
        const QString unknown = textIn(language, "نامشخص", "Unknown", "مجهول");
        for (const SecurityUser& user : panel->fillOptions().users) {
            const auto member = user.getUser(*building);
            auto* toggle = new ToggleSwitch(theme.textColor);
            toggle->setCheckable(true);
            toggle->setChecked(user.call == 1);
            const std::int64_t userId = user.userId;
            connect(toggle, &QAbstractButton::toggled, this, [this, userId](bool on) {
                run([panelId = panelId_, userId, on](const AlarmPanelRequests& requests,
                                                     const AlarmPanelRequests::Done& done) {
                    requests.setCallReceive(panelId, userId, on, done);
                });
            });
            QWidget* remove = nullptr;
            if (user.isAdmin != 1)
                remove =
                    symbolButton(Symbol::Delete, theme.textColor, 26, [this, userId, language] {
                        DialogRoute::open(
                            this, new ConfirmationDialog(
                                      textIn(language, "آیا از حذف کاربر مطمئن هستید؟",
                                             "Are you sure you want to delete the user?",
                                             "هل أنت متأكد أنك تريد حذف المستخدم؟"),
                                      [self = QPointer<UsersTab>(this), userId](bool yes) {
                                          if (!yes || !self) return;
                                          self->run([panelId = self->panelId_,
                                                     userId](const AlarmPanelRequests& requests,
                                                             const AlarmPanelRequests::Done& done) {
                                              requests.deleteUser(panelId, userId, done);
                                          });
                                      },
                                      screens_.texts(), screens_.dialogs.theme));
                    });
            switches_.push_back(toggle);
            deletes_.push_back(remove);
            rows->addWidget(securityCard(
                callSwitch(toggle, theme), member ? QString::fromStdString(member->name) : unknown,
                member ? QString::fromStdString(member->mobile) : unknown, remove, theme));
        }
    }
    column->addWidget(scrolledList(list), 1);
    return page;
}

void UsersTab::add(const std::shared_ptr<User>& member) {
    const std::int64_t userId = member->id;
    DialogRoute::open(
        this, new CodePadDialog(
                  [self = QPointer<UsersTab>(this), userId](const QString& code) {
                      if (!self) return;
                      self->run([panelId = self->panelId_, userId,
                                 typed = code.toStdString()](const AlarmPanelRequests& requests,
                                                             const AlarmPanelRequests::Done& done) {
                          requests.addUser(panelId, userId, typed, done);
                      });
                  },
                  4, QStringLiteral("رمز امنیتی کاربر جدید را وارد کنید"), screens_.texts(),
                  screens_.dialogs.theme, true));
}

} // namespace halvoro

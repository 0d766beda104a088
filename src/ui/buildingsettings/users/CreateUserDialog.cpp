/*
 * Shows a form of tick boxes for one account's rights and for the building's regions, and sends
 * the result to UserAccessService. Each tick is written through at once, a right into the dialog's
 * own list and a region into the building's Region object, so save reads no widget. The static
 * openers build the dialog and hand it to framed, which adds the done button that starts save. The
 * reply then decides which frames close, which message shows and whether the caller's onDone runs.
 */
#include "ui/buildingsettings/users/CreateUserDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/support/Snackbar.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace settings {
namespace {

// The rights' labels, Persian in every language; a key without one shows itself.
QString createUserRightLabel(const std::string& key) {
    static const std::map<std::string, const char*> labels{
        {"scene", "سناریو"}, {"sms", "ارسال پیامک"}, {"remote", "ریموت"}, {"guest", "مهمان"}};
    const auto found = labels.find(key);
    return found == labels.end() ? QString::fromStdString(key) : uiText(found->second);
}

} // namespace

CreateUserDialog::CreateUserDialog(std::shared_ptr<Building> building, std::function<void()> onDone,
                                   std::shared_ptr<User> user, CreateUserParts parts, bool addGuest,
                                   bool existing)
    : building_(std::move(building)), onDone_(std::move(onDone)), user_(std::move(user)),
      parts_(parts), addGuest_(addGuest), existing_(existing) {
    setObjectName(QStringLiteral("createUserDialog"));
    const Language language = parts_.language;
    // With nobody signed in, an empty account stands in, because initialRights takes a reference
    // and not a pointer.
    const User noAccount;
    const User* account = parts_.auth.user.get();
    rights_ = UserAccessService::initialRights(*building_, *user_, account ? *account : noAccount);
    // Must run before the region boxes are made below, since each box takes its first tick from
    // region->checked.
    UserAccessService::markRegions(*building_, *user_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    // An account that exists already is named in a heading and cannot be renamed here, so
    // nameField_ stays null in this mode.
    if (existing_) {
        auto* heading = new QLabel(
            textIn(language, "تنظیم دسترسی کاربر", "Set user access", "ضبط صلاحيات المستخدم") +
            QLatin1Char(' ') + QString::fromStdString(user_->name));
        heading->setObjectName(QStringLiteral("userHeading"));
        heading->setAlignment(Qt::AlignCenter);
        column->addWidget(heading);
    } else {
        nameField_ = new QLineEdit(addGuest_ ? guestName_ : QString::fromStdString(user_->name));
        nameField_->setObjectName(QStringLiteral("userName"));
        nameField_->setLayoutDirection(Qt::RightToLeft);
        nameField_->setPlaceholderText(
            addGuest_ ? textIn(language, "نام دسترسی", "Access name", "اسم الصلاحية")
                      : textIn(language, "نام کاربر", "User name", "اسم المستخدم"));
        // In guest mode the text is the name of the access level and goes to guestName_, leaving
        // user_ alone. Otherwise it goes straight into user_, which is shared with the caller, so
        // the typed name is in that object before anything is saved.
        connect(nameField_, &QLineEdit::textChanged, this, [this](const QString& typed) {
            if (addGuest_)
                guestName_ = typed;
            else
                user_->name = typed.toStdString();
        });
        column->addWidget(nameField_);
    }

    auto* rightsList = new QWidget;
    auto* rightsRows = new QVBoxLayout(rightsList);
    for (const auto& [key, granted] : rights_) {
        auto* box = new QCheckBox(createUserRightLabel(key));
        box->setObjectName(QString::fromStdString("right_" + key));
        box->setChecked(granted);
        // Connected after setChecked, so filling the form does not run the handler. The key is
        // copied into the lambda and the right is looked up by it on every change, so no reference
        // into rights_ has to stay valid.
        connect(box, &QCheckBox::toggled, this, [this, name = key](bool on) {
            for (auto& right : rights_)
                if (right.first == name) right.second = on;
        });
        rightBoxes_[key] = box;
        rightsRows->addWidget(box);
    }
    auto* regionsList = new QWidget;
    auto* regionRows = new QVBoxLayout(regionsList);
    for (const auto& region : building_->regions) {
        if (!region) continue;
        auto* box = new QCheckBox(QString::fromStdString(region->name));
        box->setObjectName(QStringLiteral("region_%1").arg(region->id));
        box->setChecked(region->checked);
        // The box does not keep its region alive. If the building's list is replaced while the
        // dialog is open and the old region is gone, a tick changes nothing.
        std::weak_ptr<Region> weak = region;
        connect(box, &QCheckBox::toggled, this, [weak](bool on) {
            if (const auto held = weak.lock()) held->checked = on;
        });
        regionBoxes_[region->id] = box;
        regionRows->addWidget(box);
    }
    auto* cards = new QWidget;
    auto* cardColumn = new QVBoxLayout(cards);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(card(
        uiText("دسترسی امکانات"), QStringLiteral("accessCard"),
        [this](bool on) { setAllRights(on); }, rightsList));
    cardColumn->addWidget(card(
        uiText(" دسترسی ناحیه ها"), QStringLiteral("regionsCard"),
        [this](bool on) { setAllRegions(on); }, regionsList));
    // Takes up the spare height, so the cards stay at the top when they are closed or short.
    cardColumn->addStretch(1);
    column->addWidget(clearScrollArea(cards), 1);
}

// Builds a titled panel around a ready list, with one button that sets all its ticks and one that
// clears them. It knows nothing of rights or regions: setAll is called with true or false and does
// the work. The layout makes the panel the parent of children, so the list is deleted with it.
QWidget* CreateUserDialog::card(const QString& title, const QString& objectName,
                                const std::function<void(bool)>& setAll, QWidget* children) {
    const QColor text = parts_.theme.textColor;
    auto* panel = new QWidget;
    panel->setObjectName(objectName);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the fill and the round corners to this panel, off the boxes inside it.
    // HexArgb is needed to carry the colour's alpha, which the default name format drops.
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }")
                             .arg(objectName, parts_.theme.flowMenuColor.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(panel);
    auto* header = new QHBoxLayout;
    // The panel opens and closes on its title; it stays as it is while the dialog lives.
    auto* toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("expand"));
    toggle->setText(title);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::DownArrow);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setAutoRaise(true);
    toggle->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; font-size: 16px; }"));
    connect(toggle, &QToolButton::toggled, children, [toggle, children](bool open) {
        children->setVisible(open);
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    header->addWidget(toggle);
    header->addStretch(1);
    const std::pair<ToolIcons, bool> actions[] = {{ToolIcons::selectAll, true},
                                                  {ToolIcons::deselect, false}};
    for (const auto& [icon, on] : actions) {
        auto* button =
            settingsBarButton(toolIcon(icon, text, 24),
                              on ? QStringLiteral("selectAll") : QStringLiteral("deselectAll"), 24);
        // These two tips are English in every language.
        button->setToolTip(on ? QStringLiteral("Select all") : QStringLiteral("Deselect all"));
        // Both values are copied into the handler. The setAll parameter is a reference that may be
        // gone once this method returns, and the button is clicked later.
        connect(button, &QToolButton::clicked, this, [setAll, on = on] { setAll(on); });
        header->addWidget(button);
    }
    column->addLayout(header);
    column->addWidget(children);
    return panel;
}

// Gives null for a key without a box. The find matters: reading through operator[] would add an
// empty entry for the unknown key.
QCheckBox* CreateUserDialog::rightBox(const std::string& key) const {
    const auto found = rightBoxes_.find(key);
    return found == rightBoxes_.end() ? nullptr : found->second;
}

QCheckBox* CreateUserDialog::regionBox(std::int64_t regionId) const {
    const auto found = regionBoxes_.find(regionId);
    return found == regionBoxes_.end() ? nullptr : found->second;
}

// Sets the flag itself and not only the box, because a box that already has the wanted state sends
// no toggled signal. With sms off and remote on, granting all makes the sms box toggle and write
// true a second time, while the remote box stays silent. Each right needs its box from the
// constructor, as the pointer is used unchecked.
void CreateUserDialog::setAllRights(bool granted) {
    for (auto& [key, flag] : rights_) {
        flag = granted;
        rightBoxes_[key]->setChecked(granted);
    }
}

void CreateUserDialog::setAllRegions(bool ticked) {
    // The regions are written directly, so one that joined the building after the boxes were made
    // gets the flag too.
    for (const auto& region : building_->regions)
        if (region) region->checked = ticked;
    for (const auto& [id, box] : regionBoxes_)
        box->setChecked(ticked);
}

void CreateUserDialog::save() {
    const UserAccessService::Draft draft{.userId = user_->id,
                                         .mobile = user_->mobile,
                                         .name = user_->name,
                                         .code = user_->password,
                                         .guest = addGuest_,
                                         .guestName = guestName_.toStdString()};
    // The reply can come after the user has closed the dialog, and it is then dropped without a
    // message.
    QPointer<CreateUserDialog> alive(this);
    parts_.service.saveUser(
        *building_, draft, rights_, [alive](UserAccessService::Outcome outcome) {
            if (!alive) return;
            using SaveOutcome = UserAccessService::Outcome;
            // Copied out before any frame is closed, since closing can destroy the dialog and its
            // members. The snackbar is only referred to by the dialog and belongs to the
            // application, so it can still be used after the close.
            const auto onDone = alive->onDone_;
            const Snackbar& snackbar = alive->parts_.snackbar;
            // The dialog stays open here with its ticks, unlike the refusals below.
            if (outcome == SaveOutcome::notAllowed) {
                snackbar.displaySnackbar("Warning", "You do not have access");
                return;
            }
            if (outcome != SaveOutcome::accepted && outcome != SaveOutcome::existing) {
                // A refusal in a readable reply would otherwise pass unseen.
                DialogRoute::closeEnclosing(alive);
                snackbar.displaySnackbar("Warning", "The user was not saved");
                return;
            }
            alive->closeWithPageBeneath();
            // A user who exists already closes both pages as well, but onDone is not run, so the
            // caller's refresh does not follow.
            if (outcome == SaveOutcome::existing)
                return snackbar.displaySnackbar("Warning", "User exists");
            snackbar.displaySnackbar("", "User added successfully");
            if (onDone) onDone();
        });
}

// Climbs from the dialog to the first DialogRoute, which is its own frame, closes it, and then
// closes that frame's parent if it is a DialogRoute too. With the form opened over a number pad,
// both go; opened over a plain widget, only the form goes.
void CreateUserDialog::closeWithPageBeneath() {
    for (QWidget* at = this; at; at = at->parentWidget()) {
        auto* route = qobject_cast<DialogRoute*>(at);
        if (!route) continue;
        // The parent is read before the close, as the route may not be usable afterwards, and the
        // QPointer turns null if the close takes the parent along.
        QPointer<QWidget> beneath = route->parentWidget();
        route->close();
        if (auto* under = qobject_cast<DialogRoute*>(beneath.data())) under->close();
        return;
    }
}

CreateUserDialog* CreateUserDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                         std::function<void()> onDone, std::shared_ptr<User> user,
                                         CreateUserParts parts, bool existing) {
    return framed(from, new CreateUserDialog(std::move(building), std::move(onDone),
                                             std::move(user), parts, false, existing));
}

// A guest access level has no account behind it, so a new empty User fills that place and the
// typed name goes to guestName_.
CreateUserDialog* CreateUserDialog::openForGuest(QWidget* from, std::shared_ptr<Building> building,
                                                 CreateUserParts parts,
                                                 std::function<void()> onDone) {
    return framed(from, new CreateUserDialog(std::move(building), std::move(onDone),
                                             std::make_shared<User>(), parts, true, false));
}

CreateUserDialog* CreateUserDialog::framed(QWidget* from, CreateUserDialog* dialog) {
    const Language language = dialog->parts_.language;
    auto* done =
        settingsBarButton(toolIcon(ToolIcons::done, Qt::white, 30), QStringLiteral("done"));
    // The dialog is the receiver, so the connection ends with it and a late click cannot reach a
    // deleted form.
    connect(done, &QToolButton::clicked, dialog, &CreateUserDialog::save);
    BaseDialogStructure::Options options;
    options.title =
        dialog->addGuest_
            ? textIn(language, "تنظیم دسترسی کاربر", "Set user access", "ضبط صلاحيات المستخدم")
            : textIn(language, "افزودن کاربر", "Add user", "إضافة مستخدم");
    options.leftBar = {done};
    DialogRoute::open(from, new BaseDialogStructure(dialog, options, dialog->parts_.theme));
    return dialog;
}

} // namespace settings
} // namespace halvoro

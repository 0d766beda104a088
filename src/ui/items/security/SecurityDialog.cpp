/*
 * Shows one alarm panel, found by its ids, and keeps the view in step with the panel's state. The
 * public constructor makes the bar widgets and hands them to the private one, which stacks two
 * views: the zones alone, and the tabs that the user's role allows. After that redraw() does the
 * work, once at the end of construction and again whenever the BuildingController signals a
 * change: it looks the panel up afresh, follows the object found and picks the view. A flag shared
 * with the user and phone-number tabs decides whether closing reopens the building page.
 */
#include "ui/items/security/SecurityDialog.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/items/security/Security.h"
#include "ui/items/security/NumbersTab.h"
#include "ui/items/security/RegionsTab.h"
#include "ui/items/security/RemotesTab.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/items/security/SettingsTab.h"
#include "ui/items/security/UsersTab.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kSecurityHeaderIcon = 26;
constexpr int kShield = 30;

QPushButton* shieldButton(ImagesList shield, const QString& text, const ThemeColors& theme) {
    auto* button = new IconTextButton(assetIcon(shield, kShield), text);
    theme.simpleButtonStyle.applyTo(*button);
    button->setIconSize(QSize(kShield, kShield));
    button->setMinimumHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The widgets and the flag that both the base class and this class need. The base is initialised
// before any member, so they are made first and passed in, and the constructor then stores the
// same pointers.
struct SecurityDialog::Bars {
    QLabel* status;
    QToolButton* log;
    QToolButton* help;
    std::shared_ptr<bool> changed;

    BaseDialogStructure::Options options(const SecurityScreens& screens,
                                         std::int64_t buildingId) const {
        BaseDialogStructure::Options frame;
        frame.title = QStringLiteral(" ");
        frame.leftBar = {log, help};
        frame.rightBar = {status};
        // The shared pointer is captured by value, so the callback sees what the tabs set later
        // without touching the dialog's members. The screens are captured by reference and must
        // outlive the dialog.
        frame.onClose = [&screens, buildingId, changed = changed] {
            if (*changed) screens.reopenBuilding(buildingId);
        };
        return frame;
    }
};

// The admission carries no data; having to supply one is what limits who can construct the dialog.
// The flag starts false, so closing without a reported change leaves the building page alone.
SecurityDialog::SecurityDialog(Admission, const SecurityScreens& screens, std::int64_t buildingId,
                               std::int64_t panelId)
    : SecurityDialog(
          screens, buildingId, panelId, new QWidget,
          Bars{new QLabel,
               symbolButton(Symbol::Assignment, screens.dialogs.theme.textColor,
                            kSecurityHeaderIcon, {}),
               symbolButton(Symbol::Help, screens.dialogs.theme.textColor, kSecurityHeaderIcon, {}),
               std::make_shared<bool>(false)}) {}

SecurityDialog::SecurityDialog(const SecurityScreens& screens, std::int64_t buildingId,
                               std::int64_t panelId, QWidget* body, const Bars& bars)
    : FollowsItems(body, bars.options(screens, buildingId), screens.dialogs.theme),
      screens_(screens), buildingId_(buildingId), panelId_(panelId), status_(bars.status),
      log_(bars.log), arm_(nullptr), disarm_(nullptr), views_(new QStackedWidget),
      armedZones_(nullptr), tabs_(new QTabWidget), changed_(bars.changed) {
    const ThemeColors& theme = screens.dialogs.theme;
    const Language language = screens.dialogs.language;
    QFont font = status_->font();
    font.setPixelSize(18);
    status_->setFont(font);
    status_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    connect(bars.help, &QAbstractButton::clicked, this, [this] {
        // The help route is optional, and calling an empty std::function would throw.
        if (screens_.showHelp) screens_.showHelp("security");
    });
    connect(log_, &QAbstractButton::clicked, this, [this] {
        // Looked up at the click rather than kept from construction, as the object may have been
        // replaced since. The two shield buttons do the same, and a click does nothing once the
        // panel is gone.
        if (const auto shown = panel())
            DialogRoute::open(
                this, new LogDialog(shown, screens_.dialogs.theme, screens_.dialogs.language));
    });

    arm_ = shieldButton(ImagesList::GreenShield,
                        textIn(language, "فعال سازی", "Activation", "التنشيط"), theme);
    disarm_ = shieldButton(ImagesList::RedShield,
                           textIn(language, "غیر فعال سازی", "Deactivation", "التعطيل"), theme);
    // Neither changes what shows: the board's report does.
    connect(arm_, &QPushButton::clicked, this, [this] {
        if (const auto shown = panel()) shown->setActivation(1);
    });
    connect(disarm_, &QPushButton::clicked, this, [this] {
        if (const auto shown = panel()) shown->setActivation(0);
    });

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 0, 10, 10);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(arm_, 1);
    buttons->addWidget(disarm_, 1);
    column->addLayout(buttons);
    column->addWidget(views_, 1);

    // A second RegionsTab besides the one in the tabs: a widget has one parent, so the same page
    // cannot sit in both views.
    armedZones_ = new RegionsTab(screens, buildingId, panelId);
    views_->addWidget(armedZones_);
    views_->addWidget(tabs_);
    tabs_->setIconSize(QSize(24, 24));
    // If the building is already gone no tabs are added, and redraw() still works with an empty
    // page list.
    if (const auto home = screens.building(buildingId)) addTabs(*home);

    if (const auto shown = panel()) shown->stateRequest();
    connect(&screens.buildings, &BuildingController::changed, this, &SecurityDialog::redraw);
    // The connection brings only later changes, so the first state is drawn by hand, after
    // everything redraw() uses has been made.
    redraw();
}

void SecurityDialog::addTabs(const Building& building) {
    const SecurityScreens& screens = screens_;
    // Once true the flag stays true: reports of false, true, false leave it true, so a later tab
    // cannot cancel an earlier change.
    const auto onChanged = [changed = changed_](bool change) { *changed = *changed || change; };
    const auto add = [this](SecurityTab* tab, ImagesList icon) {
        pages_.push_back(tab);
        tabs_->addTab(tab, assetIcon(icon, 24), {});
    };
    add(new RegionsTab(screens, buildingId_, panelId_), ImagesList::MotionOn);
    add(new SettingsTab(screens, buildingId_, panelId_), ImagesList::Settings);
    // An administrator gets five tabs, an employee who is not one gets three, and anyone else two.
    // The roles are read once, so a role changed while the dialog is open does not alter the tabs.
    if (building.isAdmin || building.isEmployee())
        add(new RemotesTab(screens, buildingId_, panelId_), ImagesList::Remote);
    if (building.isAdmin) {
        add(new UsersTab(screens, buildingId_, panelId_, onChanged), ImagesList::Team);
        add(new NumbersTab(screens, buildingId_, panelId_, onChanged), ImagesList::Call);
    }
}

// The width cap takes effect above a window width of about 555: a 400 by 800 window gives 360 by
// 720, a 1000 by 800 one gives 500 by 720.
QSizeF SecurityDialog::dialogSize(QSizeF window) {
    return {std::min(window.width() * 0.9, 500.0), window.height() * 0.9};
}

QRect SecurityDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

std::shared_ptr<Security> SecurityDialog::panel() const {
    return screens_.panel(buildingId_, panelId_);
}

// Compares addresses, so repeated redraws of the same object do not follow it twice. The QPointer
// becomes null when the old panel is destroyed, in which case there is nothing left to unfollow.
void SecurityDialog::followPanel(const std::shared_ptr<Security>& shown) {
    if (followed_ == shown.get()) return;
    if (followed_) unfollow(*followed_);
    followed_ = shown.get();
    if (shown) follow(*shown);
}

bool SecurityDialog::armedView() const {
    return views_->currentWidget() == armedZones_;
}

void SecurityDialog::redraw() {
    const auto shown = panel();
    followPanel(shown);
    // A missing panel, or any status other than 1, counts as disarmed and shows the tabs.
    const bool armed = shown && shown->status == 1;
    const Language language = screens_.dialogs.language;
    status_->setText(armed ? textIn(language, "فعال است", "Activated", "مفعل")
                           : textIn(language, "غیر فعال است", "Deactivated", "معطل"));
    views_->setCurrentWidget(armed ? static_cast<QWidget*>(armedZones_) : tabs_);
    // The hidden view is redrawn too, so it is current when the stack switches to it. The armed
    // zones are not in the page list and need their own call.
    armedZones_->redraw();
    for (SecurityTab* page : pages_)
        page->redraw();
}

} // namespace halvoro

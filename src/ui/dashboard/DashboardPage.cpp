/*
 * Lays out an app bar of fixed height over a body that holds the UserDashboard, then starts the
 * work that belongs to opening the page. The constructor builds the widgets first, since retitle()
 * and opening() run at its end. The drawer lies outside the layouts: sideMenu_ is set while it is
 * open, and openDrawer(), closeDrawer(), the language change and resizeEvent() all decide by that
 * pointer.
 */
#include "ui/dashboard/DashboardPage.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/link/CommunicationManager.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/MainService.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "ui/dashboard/DashboardIcons.h"
#include "ui/dashboard/MessageDialog.h"
#include "ui/dashboard/SideMenu.h"
#include "ui/dashboard/UserDashboard.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

// The button has no parent yet; the bar's layout gives it one when it is added.
QToolButton* dashboardBarButton(DashboardIcon icon, const QColor& colour) {
    auto* button = new QToolButton;
    button->setIcon(dashboardIcon(icon, colour));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(44, 44);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DashboardPage::DashboardPage(const DashboardParts& parts, QWidget* parent)
    : QWidget(parent), parts_(parts) {
    const ThemeColors& theme = parts_.theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    appBar_ = new QWidget;
    appBar_->setObjectName(QStringLiteral("dashboardAppBar"));
    appBar_->setAttribute(Qt::WA_StyledBackground);
    appBar_->setFixedHeight(kAppBarHeight);
    // The rule names the object, so the background colours the bar alone and not the widgets
    // inside it.
    appBar_->setStyleSheet(
        QStringLiteral("QWidget#dashboardAppBar { background: %1; }")
            .arg(cssColor(parts_.auth.touchPanelMode ? kIndigo : theme.appBarColor)));
    auto* bar = new QHBoxLayout(appBar_);
    bar->setContentsMargins(6, 0, 0, 0);
    bar->setSpacing(4);
    menu_ = dashboardBarButton(DashboardIcon::menu, theme.textColor);
    menu_->setToolTip(QStringLiteral("منو"));
    connect(menu_, &QToolButton::clicked, this, &DashboardPage::openDrawer);
    bar->addWidget(menu_);
    title_ = new QLabel;
    title_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 20px;").arg(cssColor(theme.textColor)));
    title_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    bar->addWidget(title_, 1);
    help_ = dashboardBarButton(DashboardIcon::help, theme.textColor);
    connect(help_, &QToolButton::clicked, this, [this] {
        if (parts_.showHelp) parts_.showHelp("dashboard");
    });
    bar->addWidget(help_);
    bar->addWidget(new ServerConnectionStatus(parts_.boards.mqttServer(), theme.textColor));
    bar->addSpacing(10);
    column->addWidget(appBar_);

    auto* background = new QWidget;
    background->setObjectName(QStringLiteral("dashboardBody"));
    background->setAttribute(Qt::WA_StyledBackground);
    background->setStyleSheet(QStringLiteral("QWidget#dashboardBody { background: %1; }")
                                  .arg(cssColor(theme.buildingBackground)));
    auto* inside = new QVBoxLayout(background);
    inside->setContentsMargins(0, 0, 0, 0);
    body_ = new UserDashboard(parts_);
    inside->addWidget(body_);
    column->addWidget(background, 1);

    connect(&parts_.locale, &LocaleController::languageChanged, this, [this] {
        retitle();
        // An open drawer is made again: its texts and its side follow the new language.
        if (!sideMenu_) return;
        // Closing clears sideMenu_ at once; otherwise openDrawer() would take the old drawer for
        // an open one and return.
        closeDrawer();
        openDrawer();
    });
    retitle();
    opening();
}

void DashboardPage::retitle() {
    title_->setText(uiText(parts_.locale.texts().dashboard()));
}

void DashboardPage::opening() {
    // The pointer is copied, so the user stays alive through the loop even if the session's own
    // pointer changes meanwhile.
    const auto user = parts_.auth.user;
    if (user) {
        // Each main board hears a local login (at most one per board in a few seconds).
        for (const auto& building : user->buildings) {
            // The try stands inside the loop, so a login that throws for one board is logged and
            // the next buildings still get theirs.
            try {
                if (KnxDevice* board = building ? building->getDevice() : nullptr)
                    parts_.boardLink.sendLogin(*board);
            } catch (const std::exception& error) {
                AppLogger::d(QStringLiteral("dashboard login skipped: %1").arg(error.what()));
            }
        }
    }
    // Not cancelled with the page: when it has gone by then, nothing opens.
    const QPointer<DashboardPage> page(this);
    parts_.clock.singleShot(kMessagesAfterMs, [page] {
        if (page) page->offerMessages();
    });
    if (parts_.flows.forceSync()) parts_.flows.synchronize({});
}

void DashboardPage::offerMessages() {
    // Tested when the timer fires, not when it starts. The flag is set as a message dialog closes,
    // so a dialog closed within the wait cancels this offer.
    if (parts_.mainService.messagesShown) return;
    // This is the same selection the dialog makes for itself, so an empty result here would mean
    // an empty dialog.
    if (MessageDialog::messagesFor(parts_.auth.user.get(), MessageDialog::kAllMessages).empty())
        return;
    // The last argument keeps a tap outside from closing the dialog.
    MessageDialog::open(this, parts_, MessageDialog::kAllMessages, false);
}

void DashboardPage::openDrawer() {
    if (sideMenu_) return;
    sideMenu_ = new SideMenu(parts_, this, this);
    connect(sideMenu_, &SideMenu::closeRequested, this, &DashboardPage::closeDrawer);
    // No layout manages the drawer, so it gets the page's whole area here and again on each
    // resize.
    sideMenu_->setGeometry(rect());
    sideMenu_->show();
    sideMenu_->raise();
}

void DashboardPage::closeDrawer() {
    if (!sideMenu_) return;
    sideMenu_->hide();
    // The menu's own closeRequested signal leads here, so deleting it at once could destroy the
    // sender while it is still emitting. It is hidden now and deleted from the event loop.
    sideMenu_->deleteLater();
    sideMenu_ = nullptr;
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (sideMenu_) sideMenu_->setGeometry(rect());
}

} // namespace halvoro

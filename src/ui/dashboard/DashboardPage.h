#pragma once

#include "ui/dashboard/DashboardParts.h"
#include "ui/dashboard/SideMenu.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace halvoro {

class UserDashboard;

// The home page of a signed-in user (route "/dashboard"): an app bar with the menu, the title,
// help and the broker's link, the side menu as its drawer, and the buildings below. Opening it
// logs in to every building's main board, offers the server's messages once per run after 2 s,
// and runs the one-time forced synchronisation while it is due.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMessagesAfterMs = 2000;
    static constexpr int kAppBarHeight = 56;

    explicit DashboardPage(const DashboardParts& parts, QWidget* parent = nullptr);

    UserDashboard* body() const { return body_; }
    QWidget* appBar() const { return appBar_; }
    QToolButton* menuButton() const { return menu_; }
    QToolButton* helpButton() const { return help_; }
    QLabel* title() const { return title_; }
    // The drawer while it is open; null otherwise.
    SideMenu* sideMenu() const { return sideMenu_; }

    void openDrawer();
    void closeDrawer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void opening();
    void offerMessages();
    void retitle();

    DashboardParts parts_;
    QWidget* appBar_ = nullptr;
    QToolButton* menu_ = nullptr;
    QToolButton* help_ = nullptr;
    QLabel* title_ = nullptr;
    UserDashboard* body_ = nullptr;
    QPointer<SideMenu> sideMenu_;
};

} // namespace halvoro

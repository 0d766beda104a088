#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace halvoro {

class Building;
class Security;
class SecurityEntry;
struct SecurityScreens;

// A page of the panel dialog; it shows the panel as it is at each redraw.
class SecurityTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void redraw() = 0;
};

// The control of one alarm panel: whether it is armed, arm and disarm, and while disarmed its
// administration in tabs (zones and settings for everyone; remotes for the building's
// administrators and support staff; users and phone numbers for administrators). It follows the
// panel's reports, finding the panel again by id at each redraw, as a synchronisation replaces
// it. Only the entry flow opens it, after the panel code was accepted.
class SecurityDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    // Proof that the panel code was checked: only the entry flow makes one.
    class Admission {
        friend class SecurityEntry;
        Admission() = default;
    };

    SecurityDialog(Admission admission, const SecurityScreens& screens, std::int64_t buildingId,
                   std::int64_t panelId);

    // Width 90 % of the window's but at most 500, height 90 %, in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    void redraw() override;

    QLabel* statusLabel() const { return status_; }
    QPushButton* armButton() const { return arm_; }
    QPushButton* disarmButton() const { return disarm_; }
    QAbstractButton* logButton() const { return log_; }
    // The tabs shown while disarmed; their number is fixed at opening.
    QTabWidget* tabs() const { return tabs_; }
    // The zones alone, shown while armed.
    SecurityTab* armedZones() const { return armedZones_; }
    bool armedView() const;
    // A user or phone-number tab changed something on the server: closing the dialog then
    // opens the building page afresh.
    bool changed() const { return *changed_; }

private:
    struct Bars;
    SecurityDialog(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId,
                   QWidget* body, const Bars& bars);
    std::shared_ptr<Security> panel() const;
    // Follows `panel` alone: the account read anew may put another object in its place.
    void followPanel(const std::shared_ptr<Security>& panel);
    void addTabs(const Building& building);

    const SecurityScreens& screens_;
    std::int64_t buildingId_;
    std::int64_t panelId_;
    QLabel* status_;
    QAbstractButton* log_;
    QPushButton* arm_;
    QPushButton* disarm_;
    QStackedWidget* views_;
    SecurityTab* armedZones_;
    QTabWidget* tabs_;
    std::vector<SecurityTab*> pages_;
    QPointer<Security> followed_;
    std::shared_ptr<bool> changed_;
};

} // namespace halvoro

#pragma once

#include "ui/maintenance/sharing/SharingScreens.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace halvoro {

class Building;
struct SharedItem;
struct ShareOffer;

// The selected building's item sharing in two tabs: the items it received from other
// buildings, with the receiving wizard, and the items it shares out with its pending offer
// (share code, QR code, its items; remove it or pick its items anew). Either tab's rows delete
// a share after a confirmation. It redraws when the sharing controller tells of a change and
// when a synchronisation brings a new account.
class SharedItemsDialog : public QWidget {
    Q_OBJECT
public:
    enum Tab { Received = 0, Shared = 1 };

    explicit SharedItemsDialog(SharingScreensParts parts);
    static SharedItemsDialog* open(QWidget* from, SharingScreensParts parts);

    // The building shown: the selected one, looked up afresh at each redraw; null when none.
    std::shared_ptr<Building> building() const;
    QTabBar* tabs() const { return tabs_; }
    void redraw();

Q_SIGNALS:
    void redrawn();

private:
    QWidget* receivedWidget(const std::shared_ptr<Building>& building);
    QWidget* sharedWidget(const std::shared_ptr<Building>& building);
    QWidget* sharedItemView(const SharedItem& record, const Building& building);
    QWidget* pendingOfferCard(const ShareOffer& offer, const Building& building);
    void confirmDelete(std::int64_t shareId);

    SharingScreensParts parts_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    QScrollArea* received_;
    QScrollArea* shared_;
};

} // namespace halvoro

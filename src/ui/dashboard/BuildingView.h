#pragma once

#include "ui/dashboard/DashboardParts.h"

#include <QAbstractButton>

#include <memory>

class QLabel;
class QVariantAnimation;

namespace halvoro {

class Building;
class ConnectionStatus;
class FittedLabel;
class KnxDevice;
class User;

// One building on the dashboard: its name and its main board's link in an indigo card; an
// arrow opens the details (id, administrator, the main board's serial). A tap anywhere else
// opens the building, when the account may enter it.
class BuildingView : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 50;
    static constexpr int kRadius = 12;
    static constexpr int kTurnMs = 200;

    explicit BuildingView(const DashboardParts& parts, QWidget* parent = nullptr);
    ~BuildingView() override;

    // Shows `building`, `position` in the account's list; the details keep their state.
    void setBuilding(std::shared_ptr<Building> building, int position);
    const std::shared_ptr<Building>& building() const { return building_; }
    int position() const { return position_; }

    // The name of the building's first administrator; "نامشخص" without one.
    static QString administratorOf(const Building& building);
    // The account may enter: a user of the building, or its active support staff.
    static bool mayEnter(const Building& building, const User& account);

    bool expanded() const { return expanded_; }
    // Presses the arrow: the details open or close and the arrow turns.
    void toggleDetails();

    QAbstractButton* arrowButton() const;
    qreal arrowTurn() const;
    QVariantAnimation& turn() const { return *turn_; }
    FittedLabel* nameLabel() const { return name_; }
    // Null without a main board.
    ConnectionStatus* connection() const { return connection_; }
    QLabel* ticketMark() const { return ticket_; }
    QWidget* details() const { return details_; }
    // The value shown in the details row of `label` ("شناسه", "مدیر", "سریال").
    QString detail(const QString& label) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Arrow;
    void openBuilding();
    void showConnection(const KnxDevice* board);
    QWidget* buildingSection(const QString& label, FittedLabel** value);

    DashboardParts parts_;
    std::shared_ptr<Building> building_;
    int position_ = 0;
    bool expanded_ = false;
    QWidget* header_ = nullptr;
    ConnectionStatus* connection_ = nullptr;
    const KnxDevice* shownBoard_ = nullptr;
    FittedLabel* name_ = nullptr;
    QLabel* ticket_ = nullptr;
    Arrow* arrow_ = nullptr;
    QVariantAnimation* turn_ = nullptr;
    QWidget* details_ = nullptr;
    FittedLabel* idValue_ = nullptr;
    FittedLabel* adminValue_ = nullptr;
    FittedLabel* serialValue_ = nullptr;
};

} // namespace halvoro

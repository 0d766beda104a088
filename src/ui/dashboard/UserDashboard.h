#pragma once

#include "core/support/ClockTimer.h"
#include "ui/dashboard/DashboardParts.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace halvoro {

class BuildingView;

// The dashboard's body: the account's buildings as cards, in a list on a narrow screen and in
// a grid of columns (each card keeping its own height) on a wider one, redrawn every 2 s and
// whenever the building records change; the logo and a word to contact support without any.
class UserDashboard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 2000;
    static constexpr int kListBelow = 600;
    static constexpr int kMargin = 10;
    static constexpr int kSpacing = 10;

    // The grid's columns at `width`: 1 below 600, 2 below 1000, 3 up to 1400, else 4.
    static int widthCalculator(int width);

    explicit UserDashboard(const DashboardParts& parts, QWidget* parent = nullptr);

    // Follows the account's buildings: names, main boards and ticket marks.
    void redraw();

    const QList<BuildingView*>& cards() const { return cards_; }
    // The columns laid out; 1 for the list too.
    int columns() const { return columns_; }
    bool showsList() const { return list_; }
    QWidget* emptyView() const { return empty_; }
    QPushButton* contactSupport() const { return contactSupport_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout(bool force = false);
    // Every column as wide as the others, whether it holds cards or not.
    void fitCards();

    DashboardParts parts_;
    ClockTimer timer_;
    QList<BuildingView*> cards_;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    QWidget* empty_ = nullptr;
    QPushButton* contactSupport_ = nullptr;
    int columns_ = 0;
    bool list_ = false;
};

} // namespace halvoro

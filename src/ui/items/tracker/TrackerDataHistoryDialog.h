#pragma once

#include "core/support/Json.h"
#include "ui/items/common/FollowsItems.h"
#include "ui/items/tracker/TrackerDialog.h"

#include <QDateTime>

class QAbstractButton;

namespace halvoro {

// Every report of a tracker since the application started, newest first, each opening to its
// JSON text; a bin clears the list, and with two places or more among the reports a button
// draws their route on the map. New reports show while it is open. Entries are made as the list
// is scrolled to them, so a long history opens at once.
class TrackerDataHistoryDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    static constexpr int kEntriesPerPage = 30;

    TrackerDataHistoryDialog(const std::shared_ptr<Tracker>& tracker, TrackerScreens screens);

    // The title of a report: "<srl> · yyyy/MM/dd HH:mm:ss", or "srl: <srl>" without a time.
    static QString entryTitle(const Json& report, const std::optional<QDateTime>& received);
    QList<ReportEntry*> entries() const;
    // Null while the route has fewer than two points.
    QWidget* routeButton() const { return routeButton_; }
    QAbstractButton* clearButton() const { return clearButton_; }

private:
    TrackerDataHistoryDialog(const std::shared_ptr<Tracker>& tracker, TrackerScreens screens,
                             QWidget* body, QWidget* routeButton, QAbstractButton* clearButton);
    void redraw() override;
    void itemChanged() override;
    void addPage();
    void openRoute();

    std::shared_ptr<Tracker> tracker_;
    TrackerScreens screens_;
    QWidget* body_;
    QWidget* routeButton_;
    QAbstractButton* clearButton_;
    QWidget* list_ = nullptr;
    std::size_t shown_ = 0;
};

} // namespace halvoro

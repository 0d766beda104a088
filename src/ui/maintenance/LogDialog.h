#pragma once

#include "core/model/item/LogTag.h"
#include "core/support/Json.h"
#include "core/support/l10n/Language.h"
#include "ui/maintenance/LogWindow.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>
#include <vector>

class QChartView;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace halvoro {

class Item;

// One item's log over a span of days: the entries of one logged quantity as a list, newest
// first, or as a chart. It asks the item's main board for the log on opening and redraws from
// the entries the item holds whenever the item changes.
class LogDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    LogDialog(const std::shared_ptr<Item>& item, const ThemeColors& theme,
              const Language& language);

    // "<time>  <caption>: <label or value>" of one log entry for `tag`.
    static QString entryLine(const Json& entry, const LogTag& tag);

    // None while the chart or an empty notice shows.
    QListWidget* list() const { return list_; }
    // None while the list or an empty notice shows.
    QChartView* chart() const { return chart_; }
    QToolButton* viewToggle() const { return toggle_; }
    // None with fewer than two tags.
    QComboBox* tagChooser() const { return tags_; }
    const LogWindow& window() const { return window_; }
    void setWindow(const LogWindow& window);
    // The time card's buttons: "از <day> <month>" opens the Persian date picker on the first day
    // (from 1400/01/01 up to the last day), "تا <day> <month>" on the last (from the first day up
    // to today). A picked day redraws from the entries the item holds; nothing is asked again.
    QPushButton* fromButton() const { return from_; }
    QPushButton* toButton() const { return to_; }
    // "از 03 آذر": `prefix`, the Jalali day in two digits and the Persian name of its month.
    static QString dayButtonText(const char* prefix, QDate day);
    // How wide the chart can draw: a year of points is thinned to what it can show.
    static constexpr int kChartColumns = 1200;

private:
    void redraw();
    QWidget* listView(const std::vector<const Json*>& entries, const LogTag& tag);
    QWidget* chartView(const std::vector<LogPoint>& points, const LogTag& tag);
    const LogTag* selectedTag() const;
    QWidget* timeCard();
    void pickDay(bool first);

    std::shared_ptr<Item> item_;
    // The item's tags as of the last redraw: the kind hands out copies.
    std::vector<LogTag> logTags_;
    ThemeColors theme_;
    Language language_;
    int tagIndex_ = -1;
    bool showList_ = false;
    LogWindow window_;
    QToolButton* toggle_;
    QListWidget* list_ = nullptr;
    QChartView* chart_ = nullptr;
    QComboBox* tags_ = nullptr;
    QPushButton* from_ = nullptr;
    QPushButton* to_ = nullptr;
};

// The chart of `points` for `tag`, thinned to `columns`: a line, or a filled step area.
QChartView* logChart(const std::vector<LogPoint>& points, const LogTag& tag, int columns,
                     const QColor& textColor);

} // namespace halvoro

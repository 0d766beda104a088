#pragma once

#include "core/model/item/LogTag.h"
#include "core/support/Json.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>

#include <vector>

namespace halvoro {

struct ThemeColors;

// What the card of one log entry shows: its stamp (the subtitle is made from it when drawn),
// bold title, and the label at the line's end in its colour, the colour of its bar as well.
struct LogRow {
    qint64 t = 0;
    QString title{};
    QString label{};
    QColor color{};
};

// The rows of `entries` for `tag`, in the order given. The title is the entry's "value" text
// when it has one, else the tag's title; the label and colour are those `tag` gives the value's
// text, else that text in the tag's colour.
std::vector<LogRow> logRows(const std::vector<const Json*>& entries, const LogTag& tag);

// The list's rows; the display text is the title.
class LogListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, LabelRole, ColorRole };

    explicit LogListModel(std::vector<LogRow> rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<LogRow> rows_;
};

// A log as a column of cards, each drawn by the list itself rather than made of widgets: a log
// holds up to 10,000 entries. A card has a thin bar in the row's colour along its full height
// where its lines start, the bold title over the grey date-time there, and the label large and
// bold in the row's colour where they end.
class LogListView : public QListView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 66;

    LogListView(std::vector<LogRow> rows, const ThemeColors& theme, QWidget* parent = nullptr);

    int count() const;
    // The title, subtitle and label of row `row`, as drawn.
    QString title(int row) const;
    QString subtitle(int row) const;
    QString label(int row) const;
    QColor color(int row) const;

private:
    QVariant at(int row, int role) const;
};

} // namespace halvoro

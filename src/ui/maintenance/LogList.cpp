/*
 * Turns log entries into finished rows and draws them as cards in a scrolling list. logRows
 * settles the title, label and colour of each entry up front; the model keeps those rows and the
 * delegate reads them back through the model's roles as it paints. The view's accessors go through
 * the same roles, so they return the full texts behind a card, before any shortening to fit. The
 * rows have no setter: a changed log needs a new view.
 */
#include "ui/maintenance/LogList.h"

#include "core/support/JsonRead.h"
#include "ui/maintenance/LogWindow.h"
#include "ui/shell/ThemeManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace halvoro {
namespace {

QColor logTagColour(const Color& colour) {
    return QColor(colour.r, colour.g, colour.b, colour.a);
}

constexpr int kLogBarWidth = 5;
// Taken off the top and the bottom of a row, so a 66 pixel row holds a 60 pixel card and
// neighbouring cards stand 6 pixels apart.
constexpr int kLogCardGap = 3;
constexpr int kLogCardRadius = 8;
// Measured from the card's edge, not from the bar: with a 5 pixel bar the text starts 9 pixels
// after it.
constexpr int kLogTextInset = 14;

QFont logRowFont(const QFont& base, int pixelSize, bool bold) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Paints each row as its card; nothing per row lives between paints.
class LogRowDelegate : public QStyledItemDelegate {
public:
    // The three colours are copied, so painting does not reach back to the theme; a theme change
    // does not show in an existing delegate.
    LogRowDelegate(const ThemeColors& theme, QObject* parent)
        : QStyledItemDelegate(parent), card_(theme.fieldBackground), ink_(theme.textColor),
          grey_(theme.secondaryText) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), LogListView::kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The painter works in plain left and right, so the bar, the label and the two lines each
        // choose their side from this flag.
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect card = option.rect.adjusted(0, kLogCardGap, 0, -kLogCardGap);
        const QColor colour = index.data(LogListModel::ColorRole).value<QColor>();
        // The painter is shared with the rows drawn next; without the save and the matching
        // restore, this row's clip, font and pen would leak into them.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(card), kLogCardRadius, kLogCardRadius);
        painter->fillPath(outline, card_);
        // The bar takes the card's rounded corners on its side.
        painter->setClipPath(outline);
        // QRect::right() is the last pixel inside, hence the + 1: a card over pixels 0 to 299 gets
        // its right-hand bar at 295 to 299.
        const QRect bar =
            rtl ? QRect(card.right() - kLogBarWidth + 1, card.top(), kLogBarWidth, card.height())
                : QRect(card.left(), card.top(), kLogBarWidth, card.height());
        painter->fillRect(bar, colour);
        painter->setClipping(false);

        const QRect text = card.adjusted(kLogTextInset, 6, -kLogTextInset, -6);
        // The sides are already swapped for right-to-left here. AlignAbsolute keeps Qt from
        // mirroring them a second time, which would put the texts back on the wrong sides.
        const Qt::Alignment start = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
        const Qt::Alignment end = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);
        const QFont labelFont = logRowFont(option.font, 20, true);
        const QFontMetrics labelMetrics(labelFont);
        // A long label is cut to half of the text width so that the title keeps room. Its width is
        // measured after the cut, so the lines give up just what is drawn.
        const QString label = labelMetrics.elidedText(
            index.data(LogListModel::LabelRole).toString(), Qt::ElideRight, text.width() / 2);
        const int labelWidth = labelMetrics.horizontalAdvance(label);
        painter->setFont(labelFont);
        painter->setPen(colour);
        painter->drawText(text, int(end | Qt::AlignVCenter), label);

        // The label's width and a 12 pixel gap come off the side where the label stands. With 272
        // pixels of text width and a 60 pixel label, 200 are left for the title and subtitle.
        const QRect lines = rtl ? text.adjusted(labelWidth + 12, 0, 0, 0)
                                : text.adjusted(0, 0, -(labelWidth + 12), 0);
        const QFont titleFont = logRowFont(option.font, 15, true);
        const QFont subtitleFont = logRowFont(option.font, 13, false);
        // In a 60 pixel card the text area is 48 high: the title sits at the bottom of the upper
        // 24, and the subtitle starts 26 from the top, so the two lines meet around the middle.
        const int half = lines.height() / 2;
        painter->setFont(titleFont);
        painter->setPen(ink_);
        painter->drawText(lines.adjusted(0, 0, 0, -half), int(start | Qt::AlignBottom),
                          QFontMetrics(titleFont).elidedText(index.data().toString(),
                                                             Qt::ElideRight, lines.width()));
        painter->setFont(subtitleFont);
        painter->setPen(grey_);
        painter->drawText(lines.adjusted(0, half + 2, 0, 0), int(start | Qt::AlignTop),
                          index.data(LogListModel::SubtitleRole).toString());
        painter->restore();
    }

private:
    QColor card_;
    QColor ink_;
    QColor grey_;
};

} // namespace

// Gives exactly one row per entry, so a row number is also the entry's index. Everything is copied
// out, so the entry pointers need to stay valid only during the call.
std::vector<LogRow> logRows(const std::vector<const Json*>& entries, const LogTag& tag) {
    std::vector<LogRow> rows;
    rows.reserve(entries.size());
    const QString tagTitle = QString::fromStdString(tag.title);
    const QColor tagColour = logTagColour(tag.color);
    for (const Json* entry : entries) {
        LogRow row;
        const Json* stamp = json::find(*entry, "t");
        // An entry without a numeric stamp still gets a row, with stamp 0.
        row.t = stamp && stamp->is_number() ? stamp->get<qint64>() : 0;
        const Json* title = json::find(*entry, "value");
        row.title = title && title->is_string() && !title->get<std::string>().empty()
                        ? QString::fromStdString(title->get<std::string>())
                        : tagTitle;
        // The value's text doubles as the key into the tag's labels, so those keys must be spelled
        // as logValueText writes them: the integer 1 looks up "1", the fraction 1.5 looks up
        // "1.50". A missing value looks up the empty text.
        const Json* value = json::find(*entry, tag.key);
        const QString text = value ? logValueText(*value) : QString();
        const auto found = tag.labels.find(text.toStdString());
        if (found != tag.labels.end()) {
            row.label = QString::fromStdString(found->second.text);
            row.color = logTagColour(found->second.color);
        } else {
            row.label = text;
            row.color = tagColour;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

LogListModel::LogListModel(std::vector<LogRow> rows, QObject* parent)
    : QAbstractListModel(parent), rows_(std::move(rows)) {}

// A flat list: rows exist under the invalid root index alone, so a valid parent reports no
// children.
int LogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const LogRow& row = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    // Made when drawn: only the rows in sight ever need it.
    case SubtitleRole:
        return logTimeText(row.t);
    case LabelRole:
        return row.label;
    case ColorRole:
        return row.color;
    default:
        return {};
    }
}

LogListView::LogListView(std::vector<LogRow> rows, const ThemeColors& theme, QWidget* parent)
    : QListView(parent) {
    // The style sheet below selects by this name, so the two must change together.
    setObjectName(QStringLiteral("logList"));
    // Neither setModel nor setItemDelegate takes ownership; passing the view as parent is what
    // frees both with it.
    setModel(new LogListModel(std::move(rows), this));
    setItemDelegate(new LogRowDelegate(theme, this));
    // Every card is as high as the next: the view need not ask each row for its size.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // The default may scroll by whole items, which here would mean jumps of 66 pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QListView#logList { background: transparent; }"));
}

int LogListView::count() const {
    return model()->rowCount();
}

// A row out of range gives an invalid index, for which the model returns an empty QVariant; the
// callers then hand back an empty string or an invalid colour.
QVariant LogListView::at(int row, int role) const {
    return model()->data(model()->index(row, 0), role);
}

QString LogListView::title(int row) const {
    return at(row, Qt::DisplayRole).toString();
}

QString LogListView::subtitle(int row) const {
    return at(row, LogListModel::SubtitleRole).toString();
}

QString LogListView::label(int row) const {
    return at(row, LogListModel::LabelRole).toString();
}

QColor LogListView::color(int row) const {
    return at(row, LogListModel::ColorRole).value<QColor>();
}

} // namespace halvoro

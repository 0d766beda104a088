/*
 * Shows a title button that folds a box of report text open and shut. The button's checked state
 * is the single record of whether the entry is open: clicks and `setOpened` both change it, and
 * its `toggled` signal redraws the arrow and moves the section. New content passes through
 * `setContent`, which refreshes the header and then measures the text to size the box.
 */
#include "ui/items/tracker/ReportEntry.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ExpandableSection.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kReportEntryTextPoints = 12;
} // namespace

// The report's box, as tall as its entry makes it: the section that opens it grows to that.
class ReportBox : public QScrollArea {
public:
    void setHeight(int height) {
        height_ = height;
        setFixedHeight(height);
        // Tells the surrounding layout that `sizeHint` has changed, as it would otherwise keep
        // using the old height.
        updateGeometry();
    }
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), height_}; }

private:
    int height_ = 0;
};

ReportEntry::ReportEntry(const QString& title, const QString& text, const ThemeColors& theme,
                         std::optional<int> mostHeight, QWidget* parent)
    : QWidget(parent), header_(new QPushButton), text_(new QLabel), box_(new ReportBox),
      mostHeight_(mostHeight) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_->setFlat(true);
    header_->setCheckable(true);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont font = header_->font();
    font.setWeight(QFont::Medium);
    header_->setFont(font);
    column->addWidget(header_);

    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLayoutDirection(Qt::LeftToRight);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps QLabel from reading angle brackets in a report as markup.
    text_->setTextFormat(Qt::PlainText);
    QFont textFont = text_->font();
    textFont.setPointSize(kReportEntryTextPoints);
    text_->setFont(textFont);
    text_->setContentsMargins(8, 8, 8, 8);
    box_->setObjectName(QStringLiteral("reportBox"));
    box_->setWidget(text_);
    box_->setWidgetResizable(true);
    box_->setLayoutDirection(Qt::LeftToRight);
    // The border is tied to the object name so that it applies to this box alone and not to scroll
    // areas nested in it.
    box_->setStyleSheet(QStringLiteral("QScrollArea#reportBox { background: %1; border: 1px solid "
                                       "grey; border-radius: 8px; } QLabel { background: %1; }")
                            .arg(theme.dialogBackground.name()));
    section_ = new ExpandableSection(box_, false);
    column->addWidget(section_);
    // Emitted only when the state really changes, so `setOpened` with the present value does
    // nothing.
    connect(header_, &QPushButton::toggled, this, [this](bool opened) {
        showHeader();
        section_->setExpand(opened);
    });
    // Comes last because it writes to the header and measures the label inside its box, with font
    // and margins already set.
    setContent(title, text);
}

void ReportEntry::setContent(const QString& title, const QString& text) {
    title_ = title;
    showHeader();
    text_->setText(text);
    fitBox();
}

// Rebuilds the whole caption from `title_` and the checked state, so it must run after either
// changes. The arrow stands outside the isolated part and therefore follows the page's direction.
void ReportEntry::showHeader() {
    // Coordinates, serials and times read left to right in every language: isolated, so that a
    // right-to-left page does not turn their parts round.
    header_->setText(QChar(0x2066) + title_ + QChar(0x2069) +
                     (header_->isChecked() ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
}

void ReportEntry::fitBox() {
    // As tall as the text, up to the most it may take; beyond that it scrolls.
    const int frame = 2 * box_->frameWidth();
    // With a text 300 high and a frame 1 wide, the whole is 302. A limit of 200 gives a box of 200
    // that scrolls; a limit of 400, or none, gives 302 without a scroll bar.
    const int whole = text_->sizeHint().height() + frame;
    box_->setHeight(mostHeight_ ? std::min(whole, *mostHeight_) : whole);
    box_->setVerticalScrollBarPolicy(mostHeight_ && whole > *mostHeight_ ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
}

// Read from the field, as the button's caption also holds the isolating marks and the arrow.
QString ReportEntry::title() const {
    return title_;
}

QString ReportEntry::text() const {
    return text_->text();
}

bool ReportEntry::opened() const {
    return header_->isChecked();
}

void ReportEntry::setOpened(bool opened) {
    header_->setChecked(opened);
}

} // namespace halvoro

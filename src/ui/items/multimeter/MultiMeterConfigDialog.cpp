/*
 * Edits a multimeter's settings, writing each accepted change both to the board and to the meter
 * object in memory. The widgets are built first and passed to a private constructor, which fills
 * them from the meter and connects them. The buttons act at once, while typed numbers wait for
 * their tick button. Each change ends in a redraw, which takes the marked buttons from the meter
 * and shows a tick button only where a field's text differs from the meter's value.
 */
#include "ui/items/multimeter/MultiMeterConfigDialog.h"

#include "core/model/items/common/ReadingText.h"
#include "core/model/items/multimeter/MultiMeter.h"
#include "ui/items/common/MeterParts.h"
#include "ui/items/multimeter/MultiMeterView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/TitledFrame.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace halvoro {
namespace {
constexpr int kFieldPoints = 24;
constexpr int kConfirmIcon = 30;
const QColor kMultiMeterConfigDialogUnselected(0x61, 0x61, 0x61);

// Fields are both filled and compared through this one format, so an untouched field matches its
// value exactly.
QString shownReading(double value) {
    return QString::fromStdString(readingText(value));
}

// The text is read in the C locale, with a point as the decimal sign, which is why the input
// filter turns commas into points. Text that is no number gives nullopt rather than 0, so the
// callers can tell an empty field from a typed zero.
std::optional<double> numberIn(const QLineEdit* field) {
    bool ok = false;
    const double value = field->text().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QWidget* titledCard(const QString& title, QLayout* content) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(title);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    column->addWidget(label);
    column->addLayout(content);
    return meterCard(column);
}

// The order of the texts matters: a button's position in the returned vector is the value later
// sent to the board and compared with the meter's. The stretches at both ends keep the row
// centred.
std::vector<QPushButton*> toggles(QHBoxLayout* row, const std::vector<QString>& texts) {
    std::vector<QPushButton*> buttons;
    row->addStretch(1);
    for (const QString& text : texts) {
        auto* button = new QPushButton(text);
        // The buttons are not in an exclusive group; redraw() sees to it that at most one of a row
        // is checked.
        button->setCheckable(true);
        button->setMinimumWidth(70);
        row->addWidget(button);
        buttons.push_back(button);
    }
    row->addStretch(1);
    return buttons;
}

QLineEdit* numberField() {
    auto* field = new QLineEdit;
    QFont font = field->font();
    font.setPointSize(kFieldPoints);
    field->setFont(font);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    // This hint only picks a suitable on-screen keyboard. What the field may hold is enforced by
    // filterNumberInput() after each edit.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

} // namespace

// Carries the finished widgets from the public constructor to the private one. The base class
// needs the body before this class's own members exist, so the widgets can't be stored in them
// directly.
struct MultiMeterConfigDialog::Parts {
    QWidget* body;
    std::vector<QPushButton*> typeButtons;
    std::vector<QPushButton*> acButtons;
    QLineEdit* output;
    QLineEdit* input;
    QLineEdit* display;
    QToolButton* ratioConfirm;
    QToolButton* displayConfirm;
    QString title;
};

// The lambda runs before the base class and the members are constructed, so it may use only the
// arguments and never the dialog itself. Signals are connected later, in the private constructor.
MultiMeterConfigDialog::MultiMeterConfigDialog(const std::shared_ptr<MultiMeter>& meter,
                                               const ItemDialogContext& context)
    : MultiMeterConfigDialog(meter, context, [&] {
          const Language language = context.language;
          auto* body = new QWidget;
          auto* column = new QVBoxLayout(body);
          auto* typeRow = new QHBoxLayout;
          // The positions give the type: 0 is current, 1 voltage and 2 power.
          auto typeButtons = toggles(typeRow, {persianOrEnglish(language, "جریان", "Current"),
                                               persianOrEnglish(language, "ولتاژ", "Voltage"),
                                               persianOrEnglish(language, "توان", "Power")});
          column->addWidget(titledCard(
              persianOrEnglish(language, "واحد اندازه گیری", "Measurement unit"), typeRow));
          auto* acRow = new QHBoxLayout;
          // DC is 0 and AC is 1, again by position.
          auto acButtons = toggles(acRow, {QStringLiteral("DC"), QStringLiteral("AC")});
          column->addWidget(
              titledCard(persianOrEnglish(language, "نوع اندازه گیری", "Measurement type"), acRow));
          auto* ratioRow = new QHBoxLayout;
          auto* output = numberField();
          auto* input = numberField();
          auto* ratioConfirm = tickButton(context.theme.textColor, kConfirmIcon);
          // The ratio reads output : input in every language.
          auto* ratio = new QWidget;
          ratio->setLayoutDirection(Qt::LeftToRight);
          auto* ratioFields = new QHBoxLayout(ratio);
          ratioFields->setContentsMargins(0, 0, 0, 0);
          ratioFields->addWidget(output, 1);
          ratioFields->addWidget(new QLabel(QStringLiteral(":")));
          ratioFields->addWidget(input, 1);
          ratioRow->addWidget(ratio, 1);
          ratioRow->addWidget(ratioConfirm);
          column->addWidget(
              titledCard(persianOrEnglish(language, "نسبت تبدیل", "Conversion ratio"), ratioRow));
          auto* displayRow = new QHBoxLayout;
          auto* display = numberField();
          auto* displayConfirm = tickButton(context.theme.textColor, kConfirmIcon);
          displayRow->addWidget(display, 1);
          displayRow->addWidget(displayConfirm);
          column->addWidget(
              titledCard(persianOrEnglish(language, " رنج نمایش", "Maximum display"), displayRow));
          column->addStretch(1);
          // The values are matched to the fields of Parts by position. Several neighbours share a
          // type, so swapping output and input would still compile and would exchange the two
          // sides of the ratio.
          return Parts{body,
                       typeButtons,
                       acButtons,
                       output,
                       input,
                       display,
                       ratioConfirm,
                       displayConfirm,
                       persianOrEnglish(language, "تنظیمات مولتی متر", "Multimeter settings")};
      }()) {}

// The base class takes the body and the title, then the members take the rest. The button vectors
// are moved out of parts, so the code below must use the members instead.
MultiMeterConfigDialog::MultiMeterConfigDialog(const std::shared_ptr<MultiMeter>& meter,
                                               const ItemDialogContext& context, Parts parts)
    : BaseDialogStructure(parts.body, titledFrame(parts.title, {}, QSizeF(400, 500)),
                          context.theme),
      meter_(meter), typeButtons_(std::move(parts.typeButtons)),
      acButtons_(std::move(parts.acButtons)), output_(parts.output), input_(parts.input),
      display_(parts.display), ratioConfirm_(parts.ratioConfirm),
      displayConfirm_(parts.displayConfirm), textColour_(context.theme.textColor) {
    // The index is captured by value, as each handler runs long after the loop has ended.
    for (std::size_t i = 0; i < typeButtons_.size(); ++i)
        connect(typeButtons_[i], &QPushButton::clicked, this,
                [this, i] { chooseType(std::int64_t(i)); });
    for (std::size_t i = 0; i < acButtons_.size(); ++i)
        connect(acButtons_[i], &QPushButton::clicked, this,
                [this, i] { chooseAc(std::int64_t(i)); });
    // The output side of the ratio is the meter's max and the input side its range; confirmRatio()
    // stores them back the same way.
    output_->setText(shownReading(meter_->max));
    input_->setText(shownReading(meter_->range));
    display_->setText(shownReading(meter_->maxDisplay));
    for (QLineEdit* field : {output_, input_, display_})
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& typed) {
            const QString kept = filterNumberInput(typed);
            if (kept != typed) {
                // The cursor is read before setText(), which moves it to the end, and is limited
                // to the shorter text. After typing the 5 of "12.345" it stands at 6, the text
                // becomes "12.34" and the cursor goes to 5.
                const int cursor = std::min(field->cursorPosition(), int(kept.size()));
                field->setText(kept);
                field->setCursorPosition(cursor);
            }
            // The confirm buttons depend on the fields' text, so they are brought up to date after
            // each edit.
            redraw();
        });
    connect(ratioConfirm_, &QAbstractButton::clicked, this, &MultiMeterConfigDialog::confirmRatio);
    connect(displayConfirm_, &QAbstractButton::clicked, this,
            &MultiMeterConfigDialog::confirmDisplay);
    redraw();
}

QString MultiMeterConfigDialog::filterNumberInput(const QString& typed) {
    // Each part of the pattern may be empty, so it matches any text and the result may be empty
    // too. "12,345" gives "12.34", "3a4" gives "3", and "-5" gives an empty text because a sign is
    // not accepted.
    static const QRegularExpression kept(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    QString text = typed;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return kept.match(text).captured(0);
}

// Brings the buttons into line with the meter and the fields. It must run after the meter's values
// are changed, since it reads them and not the caller's arguments.
void MultiMeterConfigDialog::redraw() {
    const auto mark = [this](const std::vector<QPushButton*>& buttons, std::int64_t selected,
                             const QColor& colour) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const bool on = std::int64_t(i) == selected;
            // A click toggles a checkable button by itself, so pressing the selected one would
            // clear it; setting the state from the meter puts it back. A value that matches no
            // position leaves the whole row unmarked.
            buttons[i]->setChecked(on);
            buttons[i]->setStyleSheet(
                QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 8px; "
                               "padding: 6px 10px; }")
                    .arg(cssColor(on ? colour : kMultiMeterConfigDialogUnselected),
                         cssColor(textColour_)));
        }
    };
    mark(typeButtons_, meter_->type, quantityColour(meter_->type));
    // The DC and AC row takes its colour from the quantity too, so choosing another type can
    // recolour both rows.
    mark(acButtons_, meter_->ac, quantityColour(meter_->type));
    // The comparison is between texts, not numbers: if the meter's value is written "523.0", a
    // typed "523" still counts as a change. One tick button serves both fields, so a difference in
    // either shows it.
    ratioConfirm_->setVisible(output_->text() != shownReading(meter_->max) ||
                              input_->text() != shownReading(meter_->range));
    displayConfirm_->setVisible(display_->text() != shownReading(meter_->maxDisplay));
}

// Sends the new type alone, then stores it in the meter without waiting for an answer from the
// board. The meter's views are told after the value is set, and the dialog redraws itself
// separately.
void MultiMeterConfigDialog::chooseType(std::int64_t type) {
    meter_->sendUpdateConfig({.type = type});
    meter_->type = type;
    meter_->updateViews();
    redraw();
}

void MultiMeterConfigDialog::chooseAc(std::int64_t ac) {
    meter_->sendUpdateConfig({.ac = ac});
    meter_->ac = ac;
    meter_->updateViews();
    redraw();
}

// Sends both sides of the ratio together, even if only one was edited. Both fields are parsed
// before anything is sent or stored, so one unreadable field leaves the meter and the board as
// they were.
void MultiMeterConfigDialog::confirmRatio() {
    const auto max = numberIn(output_);
    const auto range = numberIn(input_);
    // A field that holds no number ("" or ".") sends nothing.
    if (!max || !range) return;
    meter_->sendUpdateConfig({.range = range, .max = max});
    meter_->max = *max;
    meter_->range = *range;
    meter_->updateViews();
    // The fields are rewritten in the meter's own format; otherwise a number typed in another form
    // would still differ as text and the tick button would stay visible. The redraw has to be
    // called explicitly, because setText() doesn't trigger the edit handler.
    output_->setText(shownReading(*max));
    input_->setText(shownReading(*range));
    redraw();
}

// Follows the same steps as confirmRatio() for the single field that sets the top of the gauge:
// parse, send, store, notify the views, rewrite the text and redraw.
void MultiMeterConfigDialog::confirmDisplay() {
    const auto top = numberIn(display_);
    if (!top) return;
    meter_->sendUpdateConfig({.maxDisplay = top});
    meter_->maxDisplay = *top;
    meter_->updateViews();
    display_->setText(shownReading(*top));
    redraw();
}

} // namespace halvoro

/*
 * Shows one effect of a pixel row as a card and writes the user's changes straight into that
 * effect. The body is built only for an open card, and its level controls depend on the strip's
 * type and on the kind of levels the effect holds. A click reads the effect again, opens a picker
 * where one is needed, stores the result and calls edited(), which tells the owner through
 * parts_.changed. Button texts are fixed when built, so a new value shows once the owner builds
 * the card again. The range slider instead updates its own labels and does not call edited().
 */
#include "ui/items/pixel/PixelEffectCard.h"

#include "ui/items/common/ItemColor.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/pixel/PixelEditorParts.h"
#include "ui/items/pixel/PixelRangePickerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/RangeSlider.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// The status change's delay when it is turned on, in milliseconds.
constexpr std::int64_t kPixelEditorStatusChangeDelay = 20;
constexpr std::int64_t kPixelEditorTransmissions[] = {0, 1, 2};

// The brightness levels a dim strip's effect shows; none on other strips or for an effect of
// the other kind, whose levels stay as they are.
PixelRowProgramDim* pixelEditorDimLevels(PixelRowProgram& effect, PixelType type) {
    // Null unless the strip type and the stored alternative both match. An rgb strip whose effect
    // holds dim levels gets null here and from the rgb lookup, so buildLevel adds no button for
    // it.
    return type == PixelType::dim ? std::get_if<PixelRowProgramDim>(&effect.levels) : nullptr;
}

// The pointer leads into the effect's own variant: writing through it changes the effect, and it
// holds only while the variant keeps that alternative. The handlers therefore look it up again
// rather than capture it.
PixelRowProgramRGB* pixelEditorRgbLevels(PixelRowProgram& effect, PixelType type) {
    return type == PixelType::rgb ? std::get_if<PixelRowProgramRGB>(&effect.levels) : nullptr;
}

} // namespace

QString pixelTransmissionName(std::int64_t tr, Language language) {
    if (tr == 0) return textIn(language, "پیوسته", "Continuous", "Continuous");
    if (tr == 1) return textIn(language, "لحظه ای", "Momentary", "Momentary");
    return textIn(language, "دنباله دار", "Comet", "Comet");
}

PixelEffectCard::PixelEffectCard(Parts parts, const ItemDialogContext& context)
    : parts_(std::move(parts)), context_(context) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    auto* titleLine = new QHBoxLayout;
    title_ = new QPushButton(textIn(context_.language, "افکت ", "Effect ", "Effect ") +
                             QString::number(parts_.number));
    title_->setFlat(true);
    title_->setCursor(Qt::PointingHandCursor);
    // The card does not change its own open state: it asks for the opposite, and the owner must
    // build the card anew with the new `open`.
    connect(title_, &QPushButton::clicked, this, [this] {
        if (parts_.toggled) parts_.toggled(!parts_.open);
    });
    const QColor ink = context_.theme.textColor;
    // Calling an empty std::function throws, so the callbacks are tested first and may be left
    // out.
    copy_ = symbolButton(Symbol::Copy, ink, kPixelEditorIcon, [this] {
        if (parts_.copy) parts_.copy();
    });
    delete_ = symbolButton(Symbol::Delete, ink, kPixelEditorIcon, [this] {
        if (parts_.remove) parts_.remove();
    });
    titleLine->addWidget(title_, 1);
    titleLine->addWidget(copy_);
    titleLine->addWidget(delete_);
    column->addLayout(titleLine);
    if (!parts_.open) return;
    auto* body = new QWidget;
    column->addWidget(body);
    buildBody(body);
}

// The owner may rebuild the editor in this call and so destroy the card. Each caller stores its
// value first and makes this its last step.
void PixelEffectCard::edited() {
    if (parts_.changed) parts_.changed();
}

void PixelEffectCard::buildBody(QWidget* body) {
    const Language language = context_.language;
    // Must be set before the helpers run: they add their rows through body->layout(), which would
    // be null without it.
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading =
        new QLabel(textIn(language, "پیکسل های فعال", "Active pixels", "Active pixels"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    buildPixelLine(body);

    PixelRowProgram& shown = effect();
    activeAfter_ = durationButton(afterText("Active after ", " فعال شود", shown.offset),
                                  &PixelRowProgram::offset);
    layout->addWidget(activeAfter_);

    direction_ = pixelEditorButton(
        pixelLabelled(textIn(language, "جهت", "direction", "direction"),
                      shown.direction == 0 ? textIn(language, "مستقیم", "direct", "direct")
                                           : textIn(language, "معکوس", "reverse", "reverse")));
    connect(direction_, &QPushButton::clicked, this, [this] {
        effect().direction = effect().direction == 1 ? 0 : 1;
        edited();
    });
    layout->addWidget(direction_);

    interval_ = durationButton(
        pixelLabelled(textIn(language, "فاصله زمانی انتقال ", "Transmission time interval",
                             "Transmission time interval"),
                      durationText(shown.duration, language)),
        &PixelRowProgram::duration);
    layout->addWidget(interval_);

    transmission_ = pixelEditorButton(
        pixelLabelled(textIn(language, "نوع انتقال", "Transmission Type", "Transmission Type"),
                      pixelTransmissionName(shown.tr, language)));
    connect(transmission_, &QPushButton::clicked, this, [this] { pickTransmission(); });
    layout->addWidget(transmission_);

    buildLevel(body, false);
    buildStatusChange(body);
}

void PixelEffectCard::buildPixelLine(QWidget* body) {
    const PixelRow& row = parts_.row;
    PixelRowProgram& shown = effect();
    auto* line = new QWidget;
    // Pixels count from the left in every language.
    line->setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    range_ = symbolButton(Symbol::Tune, context_.theme.textColor, kPixelEditorIcon,
                          [this] { showRange(); });
    minLabel_ = new QLabel(QString::number(shown.min));
    maxLabel_ = new QLabel(QString::number(shown.max));
    // The slider's scale is the row's pixels, one division each.
    const int first = int(row.pixelStart);
    // With pixelStart 10 and pixelCount 5 the scale runs from 10 to 14. For a count of 0 the sum
    // gives 9, so std::max holds it at 10; std::clamp below needs a lower bound that is not above
    // the upper one.
    const int last = std::max(first, int(row.pixelStart + row.pixelCount - 1));
    // The labels show the stored numbers, the handles the clamped ones: on a scale ending at 14 a
    // stored max of 20 reads 20, with its handle at 14, until the slider is moved.
    slider_ = new RangeSlider(first, last);
    // Kept on the scale before they narrow to the slider's int: a file may hold any number.
    slider_->setValues(int(std::clamp<std::int64_t>(shown.min, first, last)),
                       int(std::clamp<std::int64_t>(shown.max, first, last)));
    // Connected after setValues, so placing the handles cannot write the clamped values back into
    // the effect.
    connect(slider_, &RangeSlider::moved, this, [this](int lower, int upper) {
        // Drawn in place: drawing the editor anew would take the slider from under the drag.
        effect().min = lower;
        effect().max = upper;
        minLabel_->setText(QString::number(lower));
        maxLabel_->setText(QString::number(upper));
    });
    layout->addWidget(range_);
    layout->addWidget(minLabel_);
    layout->addWidget(slider_, 1);
    layout->addWidget(maxLabel_);
    body->layout()->addWidget(line);
}

void PixelEffectCard::showRange() {
    const PixelRow& row = parts_.row;
    const PixelRowProgram& shown = effect();
    // Becomes null when the card is destroyed, which may happen while the dialog is open. The
    // callback tests it before touching the card; a captured `this` would dangle.
    QPointer<PixelEffectCard> self(this);
    DialogRoute::open(this, new PixelRangePickerDialog(
                                {.min = double(row.pixelStart),
                                 .max = double(row.pixelStart + row.pixelCount),
                                 .start = double(shown.min),
                                 .end = double(shown.max)},
                                [self](double start, double end) {
                                    if (!self) return;
                                    self->effect().min = std::int64_t(start);
                                    self->effect().max = std::int64_t(end);
                                    self->edited();
                                },
                                context_.language, context_.theme));
}

// `field` names the member to edit, so one handler serves offset, duration, offsetOff and rd. The
// click reads the current value through it, and the callback writes back to the same member.
QPushButton* PixelEffectCard::durationButton(const QString& text,
                                             std::int64_t PixelRowProgram::*field) {
    auto* button = pixelEditorButton(text);
    connect(button, &QPushButton::clicked, this, [this, button, field] {
        QPointer<PixelEffectCard> self(this);
        openPixelDurationPicker(
            button, effect().*field,
            [self, field](std::int64_t milliseconds) {
                if (!self) return;
                self->effect().*field = milliseconds;
                self->edited();
            },
            context_);
    });
    return button;
}

// Adds the button for one level: a percentage for dim levels, a colour for rgb ones. `after` picks
// the level of the status change (offBr, offColor) over the active one (onBr, onColor), in the
// text as in the handlers.
void PixelEffectCard::buildLevel(QWidget* body, bool after) {
    const Language language = context_.language;
    QPushButton* button = nullptr;
    QPointer<PixelEffectCard> self(this);
    if (PixelRowProgramDim* dim = pixelEditorDimLevels(effect(), parts_.type)) {
        const QString title =
            after ? textIn(language, "شدت روشنایی زمان تغییر", "Change time brightness",
                           "Change time brightness")
                  : textIn(language, "شدت روشنایی فعال", "Active brightness", "Active brightness");
        button =
            pixelEditorButton(pixelLabelled(title, percentText(after ? dim->offBr : dim->onBr)));
        connect(button, &QPushButton::clicked, this, [this, self, button, title, after] {
            PixelRowProgramDim* levels = pixelEditorDimLevels(effect(), parts_.type);
            openPixelPercentPicker(
                button, title, after ? levels->offBr : levels->onBr,
                [self, after](std::int64_t percent) {
                    if (!self) return;
                    PixelRowProgramDim* chosen =
                        pixelEditorDimLevels(self->effect(), self->parts_.type);
                    (after ? chosen->offBr : chosen->onBr) = percent;
                    self->edited();
                },
                context_);
        });
    } else if (pixelEditorRgbLevels(effect(), parts_.type)) {
        // One function serves the swatch at each paint and the click below, so the picker starts
        // at the colour shown. Holding a QPointer, it gives an invalid colour rather than read a
        // card that is gone.
        const auto colour = [self, after] {
            if (!self) return QColor();
            const PixelRowProgramRGB* rgb = pixelEditorRgbLevels(self->effect(), self->parts_.type);
            return qColorOf(after ? rgb->offColor : rgb->onColor);
        };
        button = pixelEditorButton(
            pixelLabelled(
                after ? textIn(language, "رنگ زمان تغییر", "Change time color", "Change time color")
                      : textIn(language, "رنگ فعال", "Active color", "Active color"),
                QString()),
            pixelEditorSwatch(colour, context_.theme));
        connect(button, &QPushButton::clicked, this, [this, self, button, colour, after] {
            openPixelColorPicker(
                button, colour(),
                [self, after](const QColor& chosen) {
                    if (!self) return;
                    PixelRowProgramRGB* rgb =
                        pixelEditorRgbLevels(self->effect(), self->parts_.type);
                    (after ? rgb->offColor : rgb->onColor) = colorOf(chosen);
                    self->edited();
                },
                context_);
        });
    }
    // The strip type and the effect's levels do not match, so no row is added and the member is
    // left as it was.
    if (!button) return;
    (after ? changeLevel_ : level_) = button;
    // `body` is the card's body for the active level and the status frame for the other; the
    // button goes at the end of the one passed.
    body->layout()->addWidget(button);
}

// offsetOff is both the delay and the on state, with 0 meaning off. Turning the change off
// therefore loses its delay: 500 becomes 0, and turning it on again gives 20, not 500.
void PixelEffectCard::buildStatusChange(QWidget* body) {
    const Language language = context_.language;
    PixelRowProgram& shown = effect();
    auto* frame = pixelEditorFrame(context_.theme);
    auto* block = new QVBoxLayout(frame);
    // Shared by the switch and the button beside it. The new state is worked out from the effect,
    // not from the switch, so either one gives the same result.
    const auto turnOver = [this] {
        effect().offsetOff = effect().offsetOff == 0 ? kPixelEditorStatusChangeDelay : 0;
        edited();
    };
    statusSwitch_ = new ToggleSwitch(context_.theme.accent);
    statusSwitch_->setChecked(shown.offsetOff != 0);
    connect(statusSwitch_, &ToggleSwitch::clicked, this, turnOver);
    auto* statusLine = new QHBoxLayout;
    status_ = pixelEditorButton(textIn(language, "تغییر وضعیت", "Status change", "Status change"));
    connect(status_, &QPushButton::clicked, this, turnOver);
    statusLine->addWidget(status_, 1);
    statusLine->addWidget(statusSwitch_);
    block->addLayout(statusLine);
    body->layout()->addWidget(frame);
    if (shown.offsetOff <= 0) return;

    buildLevel(frame, true);
    // Picking a duration of 0 here also turns the change off, as this is the field the switch is
    // set from.
    changeAfter_ =
        durationButton(afterText("Change status after ", " تغییر وضعیت اعمال شود", shown.offsetOff),
                       &PixelRowProgram::offsetOff);
    block->addWidget(changeAfter_);
    repeatDelay_ = durationButton(
        pixelLabelled(textIn(language, "تاخیر تکرار", "Repeat delay", "Repeat delay"),
                      durationText(shown.rd, language)),
        &PixelRowProgram::rd);
    block->addWidget(repeatDelay_);
    repeat_ = pixelEditorButton(QStringLiteral(" ") +
                                pixelLabelled(textIn(language, "تکرار", "Repeat", "تكرار"),
                                              pixelRepetitionsText(shown.rc, language)));
    connect(repeat_, &QPushButton::clicked, this, [this] { typeRepetitions(); });
    block->addWidget(repeat_);
}

// Persian needs words after the duration as well, so its sentence comes in two pieces around it.
// The English wording ends with the duration: "Active after " and then its text.
QString PixelEffectCard::afterText(const char* english, const char* persianEnd,
                                   std::int64_t milliseconds) const {
    const Language language = context_.language;
    return textIn(language, "پس از ", english) + durationText(milliseconds, language) +
           textIn(language, persianEnd, "", "");
}

void PixelEffectCard::pickTransmission() {
    QPointer<PixelEffectCard> self(this);
    // Copied into the label function, which the dialog may call after this method has returned.
    const Language language = context_.language;
    openDialog(
        this,
        new PickerDialog<std::int64_t>(
            textIn(language, "نوع انتقال را انتخاب کنید", "Select transmission type",
                   "Select transmission type"),
            {std::begin(kPixelEditorTransmissions), std::end(kPixelEditorTransmissions)},
            [language](const std::int64_t& tr) { return pixelTransmissionName(tr, language); },
            [self](const std::int64_t& tr) {
                if (!self) return;
                self->effect().tr = tr;
                self->edited();
            }),
        context_.theme);
}

void PixelEffectCard::typeRepetitions() {
    QPointer<PixelEffectCard> self(this);
    openPixelCountDialog(
        this,
        textIn(context_.language, "تعداد دفعات تکرار را وارد کنید", "Enter repeat times",
               "Enter repeat times"),
        effect().rc,
        [self](const QString& text) {
            if (!self) return;
            // Typing 5 stores 5. Typing 0 or -3 stores 1 without a warning, since it is a number;
            // "abc" is none, so it stores 1 and warns.
            const std::optional<std::int64_t> typed = pixelTypedInteger(text);
            // The board repeats an effect at least once.
            self->effect().rc = typed && *typed > 0 ? *typed : 1;
            // Comes before edited(), because the warning reads context_ from the card, which
            // edited() may destroy.
            if (!typed) showPixelNumberWarning(self->context_);
            self->edited();
        },
        context_);
}

} // namespace halvoro

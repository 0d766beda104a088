/*
 * Leads the user through composing a schedule of one or two steps in a chain of dialogs. For each
 * step ScheduleStateDialog comes first and writes its switches straight into the step;
 * ScheduleTimeDialog then gathers the time in a ScheduleTimeChoice and writes it on the way out.
 * After step One a question decides between saving and going on to step Two, which repeats both
 * dialogs. They hand on copies of ScheduleEditing that point at one shared Schedule, and onSave
 * gets it at the end of the run.
 */
#include "ui/items/swl/ScheduleEditor.h"

#include "core/model/item/Item.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/swl/ScheduleView.h"
#include "ui/items/swl/WeekView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"
#include "ui/toolkit/pickers/LabelRoller.h"
#include "ui/toolkit/pickers/NumberWheel.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace halvoro {
namespace {

constexpr int kScheduleEditorHeaderIcon = 24;

// The index into these names is ScheduleTimeChoice::special, from which writeTo derives the stored
// type. The order is therefore part of the saved data, and kSpecialWords must follow it entry by
// entry.
const QString kSpecialNames[] = {QStringLiteral("اذان صبح"), QStringLiteral("طلوع آفتاب"),
                                 QStringLiteral("اذان ظهر"), QStringLiteral("غروب آفتاب"),
                                 QStringLiteral("اذان مغرب")};
// As the summary says them.
const QString kSpecialWords[] = {QStringLiteral("اذان صبح "), QStringLiteral("طلوع آفتاب "),
                                 QStringLiteral("اذان ظهر "), QStringLiteral("غروب آفتاب  "),
                                 QStringLiteral("اذان مغرب ")};
// Indexed by ScheduleTimeChoice::sign. Entry 0 must stay the one without an offset, because
// changed() and summary() test for it.
const QString kSignNames[] = {QStringLiteral("هنگام"), QStringLiteral("قبل از"),
                              QStringLiteral("بعداز")};
const QString kSignWords[] = {QStringLiteral("هنگام "), QStringLiteral("قبل از "),
                              QStringLiteral("بعد از ")};

QString itemName(const ScheduleEditing& editing) {
    return editing.item ? QString::fromStdString(editing.item->name()) : QString();
}

// Landscape means strictly wider than high: 800 by 600 is, 600 by 600 is not. With no widget to
// measure, the answer is landscape.
bool isLandscape(QWidget* from) {
    const QWidget* window = from ? from->window() : nullptr;
    return !window || window->width() > window->height();
}

QPushButton* headerButton(const QIcon& icon, const QString& words, const ThemeColors& theme) {
    auto* button = new IconTextButton(words);
    button->setIcon(icon);
    button->setIconSize(QSize(kScheduleEditorHeaderIcon, kScheduleEditorHeaderIcon));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; "
                                         "font-size: 16px; }")
                              .arg(theme.textColor.name()));
    return button;
}

QLabel* styledLabel(const QString& text, const ThemeColors& theme, int size) {
    auto* shown = new QLabel(text);
    shown->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(theme.textColor.name()).arg(size));
    return shown;
}

// A rounded card around `child`.
QWidget* cardAround(QLayout* child, const ThemeColors& theme) {
    QWidget* box = roundedPanel(scheduleCardFill(theme), 12);
    box->setLayout(child);
    return box;
}

} // namespace

void openScheduleEditor(QWidget* from, const ScheduleEditing& editing) {
    // The orientation is measured once here and handed from dialog to dialog, so a run keeps its
    // arrangement even if the window is resized midway.
    DialogRoute::open(from, new ScheduleStateDialog(from, editing, isLandscape(from)));
}

// --- ScheduleEditorDialog

ScheduleEditorDialog::ScheduleEditorDialog(const StepTitles& titles, QWidget* from,
                                           const ScheduleEditing& editing, bool landscape)
    : ScheduleEditorDialog(
          QString::fromUtf8(editing.step == ScheduleStep::One ? titles.atOne : titles.atTwo) +
              itemName(editing),
          from, editing, landscape,
          headerButton(
              toolIcon(ToolIcons::close, editing.theme.textColor, kScheduleEditorHeaderIcon),
              landscape ? QStringLiteral("انصراف") : QString(), editing.theme),
          headerButton(
              symbolIcon(Symbol::ArrowLeft, editing.theme.textColor, kScheduleEditorHeaderIcon),
              landscape ? QStringLiteral("بعدی") : QString(), editing.theme)) {}

// The other constructor delegates here so that both buttons exist before the base class is built:
// the base needs them for its header, and the members keep them for the connections.
ScheduleEditorDialog::ScheduleEditorDialog(const QString& title, QWidget* from,
                                           const ScheduleEditing& editing, bool landscape,
                                           QPushButton* cancel, QPushButton* next)
    : BaseDialogStructure(
          new QWidget,
          {.title = title, .leftBar = {cancel}, .rightBar = {next}, .closeButton = false},
          editing.theme),
      editing_(editing), from_(from), landscape_(landscape), cancel_(cancel), next_(next) {
    setLayoutDirection(Qt::RightToLeft);
    // The word before the arrow: in a right-to-left row the icon would lead.
    next_->setLayoutDirection(Qt::LeftToRight);
    connect(cancel_, &QPushButton::clicked, this, [this] { DialogRoute::closeEnclosing(this); });
}

QRect ScheduleEditorDialog::placement(QSize area) const {
    return placed(area, QSizeF(area.width() * 0.9, area.height() * 0.95));
}

// Returns a reference into the shared schedule, so later dialogs of the run see what is written
// through it. It can be const because this object holds only the pointer.
ScheduleProgram& ScheduleEditorDialog::edited() const {
    return editing_.schedule->program(editing_.step);
}

// --- ScheduleStateDialog

ScheduleStateDialog::ScheduleStateDialog(QWidget* from, const ScheduleEditing& editing,
                                         bool landscape)
    : ScheduleEditorDialog({"زمان بندی ", "حالت دوم "}, from, editing, landscape),
      lamp_(new ItemPictureView([schedule = editing.schedule, step = editing.step] {
          // Reads st from the shared schedule whenever it is asked, so the lamp keeps no state of
          // its own. Any value but 1 shows it off.
          return schedule->program(step).st == 1 ? ImagesList::LampOn : ImagesList::LampOff;
      })) {
    struct Row {
        const char* landscapeLabel;
        const char* portraitLabel;
        const char* off;
        const char* on;
        std::int64_t ScheduleProgram::*value;
    };
    const Row rows[] = {
        {"وضعیت", "وضعیت", "خاموش", "روشن", &ScheduleProgram::st},
        {"متصل به سنسور", "سنسور", "قطع", "متصل", &ScheduleProgram::sen},
        {"کلید تبدیل", "کلید", "قطع", "متصل", &ScheduleProgram::key},
    };
    auto* layout = landscape ? static_cast<QBoxLayout*>(new QHBoxLayout(content()))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(content()));
    layout->setContentsMargins(16, 8, 16, 16);
    lamp_->setMinimumSize(120, 120);
    layout->addWidget(lamp_, 1);
    auto* cards = new QVBoxLayout;
    cards->setSpacing(12);
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        auto* line = new QHBoxLayout;
        line->setContentsMargins(16, 10, 16, 10);
        line->addWidget(
            styledLabel(QString::fromUtf8(landscape ? row.landscapeLabel : row.portraitLabel),
                        editing.theme, 17),
            1);
        auto* toggle =
            new SegmentedSwitch({.labels = {QString::fromUtf8(row.off), QString::fromUtf8(row.on)},
                                 .position = edited().*row.value == 1 ? 1 : 0,
                                 .text = editing.theme.textColor,
                                 .onChanged = [this, value = row.value](int position) {
                                     // The position serves directly as the stored value, 0 for the
                                     // first label and 1 for the second. The member pointer is
                                     // copied because rows ends with the constructor.
                                     edited().*value = position;
                                     lamp_->update();
                                 }});
        toggle->setMinimumWidth(200);
        line->addWidget(toggle);
        // switches_ has three entries and at() throws beyond them, so a fourth row needs a larger
        // array too.
        switches_.at(index) = toggle;
        cards->addWidget(cardAround(line, editing.theme));
    }
    cards->addStretch(1);
    layout->addLayout(cards, 2);
    connect(nextButton(), &QPushButton::clicked, this, [this] {
        // The callback works on copies, so it does not depend on this dialog. from is a QPointer:
        // if the widget under the run is destroyed it turns null, and the run ends here.
        DialogRoute::closeThen(this, [from = from_, editing = editing_, landscape = landscape_] {
            if (from) DialogRoute::open(from, new ScheduleTimeDialog(from, editing, landscape));
        });
    });
}

// --- ScheduleTimeChoice

QString ScheduleTimeChoice::summary() const {
    // Minutes in two digits: "7:5" reads as 7:50.
    if (kind == 0) return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
    QString text;
    if (sign != 0)
        text += withUnit(QString::number(offset), QStringLiteral(" دقیقه")) + QLatin1Char(' ');
    // The clamps keep both lookups inside their arrays whatever the fields hold: a sign of 7 would
    // read as 2.
    text += kSignWords[std::clamp(sign, 0, 2)];
    text += kSpecialWords[std::clamp(special, 0, 4)];
    return text;
}

// Translates the choice into the stored form, where minutes has two meanings. For a clock time it
// counts from midnight: 7:05 becomes 7 * 60 + 5 = 425. Otherwise it is the offset: 15 minutes
// before sunset is special 3, sign 1, offset 15, stored as type 4, sign 1, minutes 15.
void ScheduleTimeChoice::writeTo(Schedule& schedule, ScheduleStep step) const {
    ScheduleProgram& program = schedule.program(step);
    if (kind == 0) {
        program.type = ScheduleProgram::kClockTime;
        program.minutes = hour * 60 + minute;
    } else {
        program.type = special + 1;
        program.minutes = offset;
        program.sign = sign;
    }
    // The days belong to the whole schedule, not to a step, so step Two leaves them as they are.
    if (step == ScheduleStep::One) schedule.days = days;
}

// --- ScheduleTimeDialog

ScheduleTimeDialog::ScheduleTimeDialog(QWidget* from, const ScheduleEditing& editing,
                                       bool landscape)
    : ScheduleEditorDialog({"زمان اول ", "زمان دوم "}, from, editing, landscape),
      choice_{.kind = 0,
              .hour = int(edited().minutes / 60),
              .minute = int(edited().minutes % 60),
              .special = 0,
              .sign = 0,
              .offset = 1,
              .days = int(editing.schedule->days)},
      days_(new WeekView({.axis = landscape ? Qt::Vertical : Qt::Horizontal,
                          .editable = editing.step == ScheduleStep::One,
                          .days = int(editing.schedule->days),
                          .onChanged = [this](int days) { choice_.days = days; }})) {
    const ThemeColors& theme = editing.theme;
    // A widget can have only one parent, so each page gets its own label and changed() writes the
    // same text to both.
    for (QLabel*& summary : summaries_) {
        summary = styledLabel(QString(), theme, 18);
        summary->setAlignment(Qt::AlignCenter);
        summary->setLayoutDirection(Qt::RightToLeft);
    }
    // Makes the handler for a wheel or roller: it stores the new value in the given field of
    // choice_, then refreshes what depends on it.
    const auto onChange = [this](int ScheduleTimeChoice::*field) {
        return [this, field](int value) {
            choice_.*field = value;
            changed();
        };
    };

    auto* clock = new QWidget;
    auto* clockRow = new QHBoxLayout(clock);
    // Hours, then minutes, as a clock reads in every language.
    clock->setLayoutDirection(Qt::LeftToRight);
    hour_ = new NumberWheel({.min = 0,
                             .max = 23,
                             .value = choice_.hour,
                             .onChanged = onChange(&ScheduleTimeChoice::hour)});
    minute_ = new NumberWheel({.min = 0,
                               .max = 59,
                               .value = choice_.minute,
                               .onChanged = onChange(&ScheduleTimeChoice::minute)});
    clockRow->addWidget(hour_);
    clockRow->addWidget(styledLabel(QStringLiteral(":"), theme, 24));
    clockRow->addWidget(minute_);

    auto* special = new QWidget;
    auto* specialRow = new QHBoxLayout(special);
    special_ = new LabelRoller({.labels = {std::begin(kSpecialNames), std::end(kSpecialNames)},
                                .index = choice_.special,
                                .onChanged = onChange(&ScheduleTimeChoice::special)});
    sign_ = new LabelRoller({.labels = {std::begin(kSignNames), std::end(kSignNames)},
                             .index = choice_.sign,
                             .onChanged = onChange(&ScheduleTimeChoice::sign)});
    offsetPart_ = new QWidget;
    auto* offsetRow = new QHBoxLayout(offsetPart_);
    offsetRow->setContentsMargins(0, 0, 0, 0);
    // Starts at 1 because having no offset is expressed by sign 0.
    offset_ = new NumberWheel({.min = 1,
                               .max = 120,
                               .value = choice_.offset,
                               .onChanged = onChange(&ScheduleTimeChoice::offset)});
    offsetRow->addWidget(offset_);
    offsetRow->addWidget(styledLabel(QStringLiteral("دقیقه"), theme, 17));
    specialRow->addWidget(offsetPart_, 1);
    specialRow->addWidget(sign_, 1);
    specialRow->addWidget(special_, 2);

    // The page index is stored as kind, so the clock page must stay first and the special times
    // second: summary() and writeTo() use kind to pick which fields count.
    pager_ = new ItemDialogPager(
        {new ItemDialogPage(QStringLiteral("ساعت"), {summaries_[0], clock}, theme),
         new ItemDialogPage(QStringLiteral("زمان های خاص"), {summaries_[1], special}, theme)},
        [this](int page) {
            choice_.kind = page;
            changed();
        },
        theme.textColor);

    auto* layout = landscape ? static_cast<QBoxLayout*>(new QHBoxLayout(content()))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(content()));
    layout->setContentsMargins(16, 8, 16, 16);
    layout->addWidget(days_, 1);
    layout->addWidget(pager_, 9);
    // The constructor does not call changed(), so the first visibility is set here: sign starts at
    // 0 and the offset is hidden.
    offsetPart_->setVisible(choice_.sign != 0);
    connect(nextButton(), &QPushButton::clicked, this, &ScheduleTimeDialog::next);
}

// Runs after a change of a wheel, a roller or the page. A change of days does not come here, since
// the summary leaves the days out.
void ScheduleTimeDialog::changed() {
    offsetPart_->setVisible(choice_.sign != 0);
    for (QLabel* summary : summaries_)
        summary->setText(choice_.summary());
}

void ScheduleTimeDialog::next() {
    const auto schedule = editing_.schedule;
    const auto onSave = editing_.onSave;
    // Holds the schedule and the callback by value, so saving does not need this dialog, which is
    // closing by then. With an empty onSave it does nothing.
    const auto save = [schedule, onSave] {
        if (onSave) onSave(*schedule);
    };
    if (editing_.step == ScheduleStep::Two) {
        choice_.writeTo(*schedule, ScheduleStep::Two);
        return DialogRoute::closeThen(this, save);
    }
    // The question opens over this dialog and is answered later. The guard turns null if the
    // dialog is destroyed in the meantime, and the answer is then ignored.
    const QPointer<ScheduleTimeDialog> self(this);
    const auto answered = [self, schedule, save](TwoButtons answer) {
        if (!self) return;
        if (answer == TwoButtons::Button1) {
            self->choice_.writeTo(*schedule, ScheduleStep::One);
            return DialogRoute::closeThen(self, save);
        }
        // Step One is completed in the schedule before moving on, but onSave is not called yet: it
        // gets both steps together when step Two's time dialog finishes.
        schedule->hasNext = true;
        self->choice_.writeTo(*schedule, ScheduleStep::One);
        // Only the step differs in this copy. It shares the schedule and carries the same onSave,
        // so step Two fills in the object that step One has just written to.
        ScheduleEditing second = self->editing_;
        second.step = ScheduleStep::Two;
        DialogRoute::closeThen(self, [from = self->from_, second, landscape = self->landscape_] {
            if (from) DialogRoute::open(from, new ScheduleStateDialog(from, second, landscape));
        });
    };
    DialogRoute::open(
        this,
        new TwoButtonsDialog(
            {.message = QStringLiteral("آیا همین مرحله را ذخیره می کنید یا ادامه می دهید؟"),
             .button1Text = QStringLiteral("ذخیره"),
             .button2Text = textIn(editing_.language, "ادامه", "Continue", "يكمل"),
             .onResult = answered},
            editing_.theme),
        {.blurSigma = TwoButtonsDialog::kBlurSigma});
}

} // namespace halvoro

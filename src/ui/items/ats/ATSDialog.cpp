/*
 * Builds the dialog of a transfer switch and ties its controls to the ATS object. The public
 * constructor first lets makeControls create the picture, mode buttons, rows and page, because the
 * base class needs the main control and the page before the dialog's own members exist. The
 * private constructor then hands them over, follows the item and draws once. Presses and picks
 * send commands through sendATSCommand, while redraw paints from the fields of the ATS and not
 * from what was pressed.
 */
#include "ui/items/ats/ATSDialog.h"

#include "core/model/items/ats/ATS.h"
#include "core/model/time/Time.h"
#include "ui/items/common/ItemRow.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/NumberPickerDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace halvoro {
namespace {
constexpr int kPictureSide = 250;
constexpr int kMostStarts = 10;
// The standby picker hides its hours, so 59 is the most that minutes alone can express.
constexpr int kMostStandbyMinutes = 59;
const QColor kSelected(0x26, 0xA6, 0x9A);
const QColor kUnselected(0x61, 0x61, 0x61);

// The words of the page, the same in every language.
const char* const kOff = "خاموش";
const char* const kAutomatic = "خودکار";
const char* const kHandStart = "روشن کردن دستی ژنراتور";
const char* const kStarts = "تعداد دفعات استارت";
const char* const kTimes = " مرتبه";
const char* const kStandby = "حداکثر زمان آماده به کار";

// The page's lines are Persian in every language: each reads from the right, with the standby
// time spelled out in the window's language inside it.
QString standbyText(const ATS& ats, Language language) {
    return durationText(ats.standbyTimeout, language);
}
} // namespace

// Carries the widgets from makeControls to the private constructor, which gives main and page to
// the base class and moves or copies the rest into the dialog's members.
struct ATSDialog::Controls {
    QWidget* main;
    ATSView* picture;
    ItemDialogPage* page;
    std::vector<QPushButton*> modes;
    std::vector<ItemRow*> rows;
};

// The sentence warns that a generator started by hand goes back to off unless the city power fails
// before the standby time has passed. The time is inserted as given, so the caller words it first.
QString ATSDialog::handStartWarning(const QString& standby) {
    return inOwnDirection(QString::fromUtf8("در صورت روشن کردن دستی ژنراتور، اگر تا قبل از ") +
                          standby +
                          QString::fromUtf8(" برق شهری قطع نشود، به حالت خاموش بر میگردد"));
}

ATSDialog::ATSDialog(const std::shared_ptr<ATS>& ats, const ItemDialogContext& context)
    : ATSDialog(ats, context, makeControls(ats, context)) {}

ATSDialog::Controls ATSDialog::makeControls(const std::shared_ptr<ATS>& ats,
                                            const ItemDialogContext& context) {
    const Language& language = context.language;
    auto* picture = new ATSView(*ats);
    auto* main = new QWidget;
    auto* centred = new QHBoxLayout(main);
    centred->addWidget(picture, 0, Qt::AlignCenter);
    // The fixed size and the centring layout around it keep the picture at 250 by 250 however wide
    // the main area becomes.
    picture->setFixedSize(kPictureSide, kPictureSide);

    auto* modeRow = new QWidget;
    auto* modeLayout = new QHBoxLayout(modeRow);
    // Equal stretches before and after the buttons hold them in the middle of the row.
    modeLayout->addStretch(1);
    std::vector<QPushButton*> modes;
    for (const char* text : {kOff, kAutomatic}) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        button->setCheckable(true);
        button->setMinimumWidth(90);
        // A button's place in the row is the state it sends. The vector is still empty for "off",
        // which gives 0, and holds one button for "automatic", which gives 1. This must be read
        // before push_back, and redraw compares the same places with the reported mode, so
        // reordering the words would change what each button sends.
        const std::int64_t mode = std::int64_t(modes.size());
        // The lambda shares ownership of the ATS, which therefore lives at least as long as this
        // connection; the connection ends with the button.
        QObject::connect(button, &QPushButton::clicked, button,
                         [ats, mode] { ats->sendATSCommand({.st = mode}); });
        modeLayout->addWidget(button);
        modes.push_back(button);
    }
    modeLayout->addStretch(1);

    auto* handStart = new ItemRow(
        {.look =
             [] {
                 return ItemRow::Look{ImagesList::StartButton, QString::fromUtf8(kHandStart)};
             },
         .onPressed =
             [ats, context](QWidget* from) {
                 // The standby time is read at the press, so the warning names the limit the ATS
                 // holds then, and its words stay fixed while the confirmation is open.
                 DialogRoute::open(from, new ConfirmationDialog(
                                             handStartWarning(standbyText(*ats, context.language)),
                                             [ats](bool confirmed) {
                                                 // State 2 is the start by hand and goes out only on
                                                 // a confirmed answer. No mode button has place 2, so
                                                 // a reported mode of 2 leaves both unselected.
                                                 if (confirmed) ats->sendATSCommand({.st = 2});
                                             },
                                             AppLocalizations(context.language), context.theme));
             }},
        context.theme);
    auto* starts =
        new ItemRow({.look =
                         [ats] {
                             // The look is a function, not a fixed value, so that a refresh can
                             // read startCount again.
                             return ItemRow::Look{
                                 ImagesList::Repeat,
                                 inOwnDirection(QString::fromUtf8(kStarts) + QStringLiteral(": ") +
                                                withUnit(QString::number(ats->startCount),
                                                         QString::fromUtf8(kTimes)))};
                         },
                     .onPressed =
                         [ats, context](QWidget* from) {
                             // The picker starts from the count the ATS holds at the press and is
                             // given the limits 1 and 10. The choice is sent and not written to
                             // startCount here.
                             openDialog(from,
                                        new NumberPickerDialog({.title = QString::fromUtf8(kStarts),
                                                                .value = int(ats->startCount),
                                                                .min = 1,
                                                                .max = kMostStarts,
                                                                .onSelect =
                                                                    [ats](int count) {
                                                                        ats->sendATSCommand(
                                                                            {.startCount = count});
                                                                    }},
                                                               AppLocalizations(context.language)),
                                        context.theme);
                         }},
                    context.theme);
    auto* standby = new ItemRow(
        {.look =
             [ats, &language] {
                 return ItemRow::Look{ImagesList::Clock,
                                      inOwnDirection(QString::fromUtf8(kStandby) +
                                                     QStringLiteral(": ") +
                                                     standbyText(*ats, language))};
             },
         .onPressed =
             [ats, context](QWidget* from) {
                 // With hours and seconds switched off, the standby time is chosen in minutes. A
                 // Time of 5 minutes, for example, converts to 300000 milliseconds, the unit that
                 // standbyTimeout is sent in.
                 PersianTimePickerDialog::Options options;
                 options.hasHour = false;
                 options.hasSecond = false;
                 options.maxTime = Time(TimeParts{.m = kMostStandbyMinutes});
                 // The picker works on a Time of its own, built from the milliseconds, so changing
                 // it leaves standbyTimeout untouched.
                 auto time = std::make_shared<Time>(TimeParts{.milliseconds = ats->standbyTimeout});
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [ats](Time& picked) {
                                    ats->sendATSCommand(
                                        {.standbyTimeout = picked.convertToMilliseconds()});
                                },
                                time, options, AppLocalizations(context.language)),
                            context.theme);
             }},
        context.theme);
    // The same three rows go into the page, which shows them, and into this list, which redraw
    // refreshes. A row missing here would not be refreshed by redraw.
    std::vector<ItemRow*> rows{handStart, starts, standby};
    auto* page = new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"),
                                    {modeRow, handStart, starts, standby}, context.theme);
    return {main, picture, page, modes, rows};
}

ATSDialog::ATSDialog(const std::shared_ptr<ATS>& ats, const ItemDialogContext& context,
                     Controls controls)
    : FollowsItems({.item = ats,
                    .group = nullptr,
                    .mainControl = controls.main,
                    .pages = {controls.page},
                    .onPageChanged = {},
                    .leftBar = {}},
                   context),
      ats_(ats), picture_(controls.picture), modes_(std::move(controls.modes)),
      rows_(std::move(controls.rows)) {
    // Following and drawing come last because redraw reads ats_, picture_, modes_ and rows_, which
    // must all be set by then.
    follow(*ats_);
    // Shows the present state at once, without waiting for the item to change.
    redraw();
}

void ATSDialog::redraw() {
    for (std::size_t i = 0; i < modes_.size(); ++i) {
        // A generator started by hand is neither off nor automatic.
        const bool on = std::int64_t(i) == ats_->mode;
        // A click flips a checkable button by itself, so this brings the check back in line with
        // the reported mode.
        modes_[i]->setChecked(on);
        modes_[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border-radius: 8px; padding: 6px; }")
                .arg(cssColor(on ? kSelected : kUnselected)));
    }
    picture_->update();
    for (ItemRow* row : rows_)
        row->refresh();
}

} // namespace halvoro

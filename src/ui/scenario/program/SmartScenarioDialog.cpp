/*
 * Keeps a scrolling list of rows in step with a building's vector of programs. Requests to the
 * board are sent and not awaited: the answer arrives as a signal from the scenario management, and
 * redraw then rebuilds the rows from the vector. Tapping a row loads the program first and opens
 * the editor from the load's callback. The new-program sequence is a chain of dialogs that fill
 * one shared record, which is saved when the last of them is confirmed. Callbacks that can outlive
 * the dialog hold it through a QPointer and test it before touching a member.
 */
#include "ui/scenario/program/SmartScenarioDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/session/Auth.h"
#include "core/services/ProgramActions.h"
#include "core/services/ScenarioManagement.h"
#include "core/support/Clock.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/ProgramSelectors.h"
#include "ui/scenario/program/RepeatDialog.h"
#include "ui/scenario/program/SmartScenarioViewDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/controls/LayoutButton.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {
namespace {

// The refresh button is made at this size and turnedBy redraws its icon at the same size, so the
// two must stay equal or the icon would jump when it starts to turn.
constexpr int kProgramHeaderIcon = 30;
constexpr int kProgramRestoreRedrawMs = 1000;
// Said after a restore, in Persian whatever the language.
const char* const kProgramsRestored = "سناریو با موفقیت بازیابی شد.";
const QSizeF kProgramListSize(450, 1000);

// The source is asked for at a pixel ratio of 2, so it can hold 60 by 60 pixels for a 30 by 30
// icon. The output takes over that ratio, which lets the painter work in the 30 by 30 units used
// for the centre. The fill is needed because a new QPixmap starts with undefined contents.
QIcon turnedBy(const QIcon& icon, qreal degrees) {
    const QPixmap source = icon.pixmap(QSize(kProgramHeaderIcon, kProgramHeaderIcon), 2.0);
    QPixmap out(source.size());
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(kProgramHeaderIcon / 2.0, kProgramHeaderIcon / 2.0);
    // The painter applies the last of these transforms first: the centre (15, 15) moves to the
    // origin, the picture turns there, and the centre moves back. Without the pair of translations
    // the icon would swing around its top left corner.
    painter.translate(centre);
    painter.rotate(degrees);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, source);
    return QIcon(out);
}

// Decimal ids by their value, before any other id, those by their text.
bool listedBefore(const std::string& a, const std::string& b) {
    // toLongLong clears the flag for text that is not wholly a number or does not fit 64 bits, and
    // such ids are then compared as text. By value "9" comes before "10", where a text comparison
    // would put "10" first.
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong aValue = QString::fromStdString(a).toLongLong(&aNumber);
    const qlonglong bValue = QString::fromStdString(b).toLongLong(&bNumber);
    // When just one of the two is a number, that one goes first: for "12" and "abc" this returns
    // true, and for the swapped pair false.
    if (aNumber != bNumber) return aNumber;
    return aNumber ? aValue < bValue : a < b;
}

} // namespace

// Carries the header buttons from the public constructor to the private one. The base class needs
// them in its options before any member of this class exists, and the members need the same
// pointers afterwards.
struct SmartScenarioDialog::Header {
    QToolButton* backup;
    QToolButton* help;
    QToolButton* refresh;
    QToolButton* add;
    BaseDialogStructure::Options options;
};

SmartScenarioDialog::SmartScenarioDialog(std::shared_ptr<Building> building,
                                         const ProgramDialogContext& context)
    : SmartScenarioDialog(std::move(building), context, [&] {
          // This lambda runs while the arguments of the private constructor are being prepared, so
          // it must not touch the dialog itself. It reads just the context, which is why the
          // building can be moved in the same call. Clicks are connected later, in the private
          // constructor.
          const QColor& colour = context.theme.textColor;
          Header header{symbolButton(Symbol::Backup, colour, 26, {}),
                        symbolButton(Symbol::Help, colour, 26, {}),
                        symbolButton(Symbol::Refresh, colour, kProgramHeaderIcon, {}),
                        symbolButton(Symbol::Add, colour, kProgramHeaderIcon, {}),
                        {}};
          header.options.title = uiText(AppLocalizations(context.language).programs());
          header.options.portraitSize = kProgramListSize;
          header.options.landscapeSize = kProgramListSize;
          auto* gap = new QWidget;
          gap->setFixedWidth(10);
          header.options.leftBar = {header.backup, header.help, header.refresh, header.add, gap};
          return header;
      }()) {}

// context_ is kept as a reference, so the context has to outlive the dialog. The cast of content()
// below relies on the base handing back the QScrollArea it is given here.
SmartScenarioDialog::SmartScenarioDialog(std::shared_ptr<Building> building,
                                         const ProgramDialogContext& context, Header header)
    : BaseDialogStructure(new QScrollArea, header.options, context.theme),
      building_(std::move(building)), context_(context), list_(nullptr), backup_(header.backup),
      help_(header.help), refresh_(header.refresh), add_(header.add),
      turn_(new QVariantAnimation(this)) {
    auto* scroll = static_cast<QScrollArea*>(content());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The child selectors stop at the body inside the viewport, so the rows deeper down keep the
    // backgrounds of their own styles.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    auto* body = new QWidget;
    list_ = new QVBoxLayout(body);
    list_->setContentsMargins(10, 0, 10, 10);
    list_->setSpacing(8);
    // Without this a short list would have its rows spread over the full height.
    list_->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);

    // The unturned icon is kept aside, and each frame is drawn from it. Turning the icon currently
    // on the button would add up the angles and blur the picture a little more with each frame.
    const QIcon refreshIcon = refresh_->icon();
    turn_->setDuration(kTurnMs);
    turn_->setStartValue(0.0);
    // One full turn in kTurnMs: after 375 of the 1500 ms the icon stands at 90 degrees, and at 360
    // it is upright again.
    turn_->setEndValue(360.0);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this, refreshIcon](const QVariant& v) {
        refresh_->setIcon(turnedBy(refreshIcon, v.toReal()));
    });
    connect(refresh_, &QToolButton::clicked, this, [this] {
        // start does nothing on an animation that is already running, so it is stopped first; a
        // click in mid-turn then begins again from 0. The turn lasts its fixed time however soon
        // the list arrives.
        turn_->stop();
        turn_->start();
        context_.programs.requestList(*building_);
    });
    connect(help_, &QToolButton::clicked, this, [this] {
        if (context_.showHelp) context_.showHelp("program");
    });
    connect(backup_, &QToolButton::clicked, this, [this] {
        // Both the help and the backup callbacks are optional in the context; without one, its
        // button does nothing.
        if (!context_.openBackup) return;
        QPointer<SmartScenarioDialog> self(this);
        // The clock and the snackbar are captured on their own, not through the dialog, so the
        // message still appears when the dialog has been closed in the meantime. Just the redraw
        // depends on self.
        Clock& clock = context_.clock;
        const Snackbar& snackbar = context_.snackbar;
        context_.openBackup(this, building_, [self, &clock, &snackbar] {
            clock.singleShot(kProgramRestoreRedrawMs, [self, &snackbar] {
                if (self) self->redraw();
                snackbar.displaySnackbar({}, kProgramsRestored);
            });
        });
    });
    connect(add_, &QToolButton::clicked, this, &SmartScenarioDialog::startNewProgram);
    connect(&context_.management, &ScenarioManagement::smartScenesListed, this,
            &SmartScenarioDialog::redraw);
    connect(&context_.management, &ScenarioManagement::smartSceneStateChanged, this,
            &SmartScenarioDialog::redraw);
    // Drawn once before asking, so that the programs the building already holds are on screen
    // while the request is under way.
    redraw();
    context_.programs.requestList(*building_);
}

SmartScenarioDialog::~SmartScenarioDialog() = default;

SmartScenarioDialog* SmartScenarioDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                               const ProgramDialogContext& context) {
    auto* dialog = new SmartScenarioDialog(std::move(building), context);
    DialogRoute::open(from, dialog);
    return dialog;
}

void SmartScenarioDialog::redraw() {
    // A synchronisation replaces the account's building records: the list follows the new one.
    if (const auto& user = context_.auth.user)
        for (const auto& building : user->buildings)
            if (building && building->id == building_->id) building_ = building;
    auto& programs = building_->smartScenarios;
    // This sorts the building's own vector, so the order also changes for other users of it. Ids
    // that compare as equal, such as "7" and "07", keep the order they came in.
    std::stable_sort(programs.begin(), programs.end(), [](const auto& a, const auto& b) {
        return a && b && listedBefore(a->id, b->id);
    });
    // takeAt hands the item over, so it is deleted here, and the hint of an empty list goes the
    // same way as the rows. The widgets go through deleteLater because one of them may still be
    // delivering the signal that led here.
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // The rows hold plain pointers to the widgets just given up, so they must not stay listed.
    rows_.clear();
    const AppLocalizations texts(context_.language);
    for (const auto& program : programs) {
        if (!program) continue;
        // The three widgets start without a parent. The switch and the delete button become
        // children of row.open through its layout, so giving up row.open in the next redraw takes
        // them along.
        Row row{program, new LayoutButton, new ToggleSwitch(kIndigo),
                symbolButton(Symbol::Delete, context_.theme.errorText, 26, {})};
        context_.theme.simpleButtonStyle.applyTo(*row.open);
        row.open->setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(row.open);
        line->setContentsMargins(10, 6, 10, 6);
        line->setSpacing(5);
        auto* timer = new QLabel;
        timer->setPixmap(symbolIcon(Symbol::Timer, context_.theme.textColor, 26).pixmap(26, 26));
        line->addWidget(timer);
        auto* texts_ = new QVBoxLayout;
        auto* name = new QLabel(QString::fromStdString(program->name));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto* status = new QLabel(uiText(program->statusString(texts)));
        status->setWordWrap(true);
        // The labels let the mouse through, so that a tap on the name or the status reaches the
        // row's button underneath.
        for (QLabel* label : {name, status}) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setAlignment(lineStart(*label));
            texts_->addWidget(label);
        }
        line->addLayout(texts_, 1);
        row.enable->setCheckable(true);
        row.enable->setChecked(program->active != 0);
        line->addWidget(row.enable);
        line->addWidget(row.remove);
        // The slots hold the program by shared_ptr, so it stays alive for them even if the
        // building's list lets go of it.
        connect(row.open, &QPushButton::clicked, this, [this, program] { openProgram(program); });
        // A checkable button has already flipped itself when clicked is emitted. For a program
        // with active 0 the tap turns the switch on, and setChecked(false) puts it back;
        // setChecked emits no clicked, so this does not send a second request.
        connect(row.enable, &QAbstractButton::clicked, this, [this, program, row] {
            context_.programs.changeState(*program, *building_);
            // The switch moves when the board answers.
            row.enable->setChecked(program->active != 0);
        });
        connect(row.remove, &QToolButton::clicked, this, [this, program] {
            QPointer<SmartScenarioDialog> self(this);
            const AppLocalizations confirmTexts(context_.language);
            DialogRoute::open(this,
                              new ConfirmationDialog(
                                  uiText(confirmTexts.areYouSureToDelete()),
                                  [self, program](bool yes) {
                                      if (!yes || !self) return;
                                      // The building is read when the answer comes, since a redraw
                                      // may have changed building_ while the question was open.
                                      // The record is dropped from the list at once, without
                                      // waiting for the board; the request kRelistMs later brings
                                      // the list back in line with it.
                                      self->context_.programs.remove(*program, *self->building_);
                                      std::erase(self->building_->smartScenarios, program);
                                      self->redraw();
                                      self->context_.clock.singleShot(kRelistMs, [self] {
                                          if (self)
                                              self->context_.programs.requestList(*self->building_);
                                      });
                                  },
                                  confirmTexts, context_.theme));
        });
        list_->addWidget(row.open);
        rows_.push_back(row);
    }
    // The test is on rows_ and not on the vector, because null entries were skipped: a vector of
    // nothing but nulls also shows the hint.
    if (rows_.empty())
        list_->addWidget(emptyListHint(textIn(context_.language, "برنامه ای وجود ندارد",
                                              "No programs yet", "لا توجد برامج بعد"),
                                       context_.theme));
}

// A program stays in opening_ from the tap until its load calls back, and taps in between are
// dropped. It is taken out before the editor opens, so the same row can be opened again later.
void SmartScenarioDialog::openProgram(const std::shared_ptr<SmartScenario>& program) {
    if (std::find(opening_.begin(), opening_.end(), program) != opening_.end()) return;
    opening_.push_back(program);
    QPointer<SmartScenarioDialog> self(this);
    context_.programs.load(program, *building_, [self, program] {
        if (!self) return;
        std::erase(self->opening_, program);
        DialogRoute::open(self,
                          new SmartScenarioViewDialog(program, self->building_, self->context_),
                          {.barrierDismissible = false});
    });
}

// The steps are defined last to first, since each lambda holds a copy of the one that follows it:
// name, trigger, action, repeat. They share one program, which each step fills further.
void SmartScenarioDialog::startNewProgram() {
    adding_ = std::make_shared<SmartScenario>();
    // The steps hold the program through this copy and not through adding_, so a second tap on the
    // add button, which replaces adding_, leaves a running sequence with its own record.
    const std::shared_ptr<SmartScenario> program = adding_;
    QPointer<SmartScenarioDialog> self(this);
    const DialogRoute::Options held{.barrierDismissible = false};
    // Each step opens the next once confirmed; closing one ends the sequence with nothing sent.
    const auto repeatStep = [self, program, held] {
        if (!self) return;
        DialogRoute::open(self,
                          new RepeatDialog(
                              program,
                              [self](const std::shared_ptr<SmartScenario>& made) {
                                  if (!self) return;
                                  self->context_.programs.save(made, *self->building_, [] {});
                                  // Compared first because adding_ may by now belong to a newer
                                  // sequence, which must not lose its program.
                                  if (self->adding_ == made) self->adding_.reset();
                              },
                              self->context_),
                          held);
    };
    const auto thenStep = [self, program, held, repeatStep] {
        if (!self) return;
        DialogRoute::open(
            self, new ThenSelectorDialog(
                      *self->building_,
                      [self, program, held, repeatStep](std::unique_ptr<Then> made) {
                          if (!self || !made) return;
                          // The callback has to be copyable and a unique_ptr is not, so the record
                          // sits behind a shared_ptr. That also keeps it alive while its dialog
                          // edits it by reference; if the dialog is dropped unconfirmed, the
                          // record goes with the callback.
                          auto kept = std::make_shared<std::unique_ptr<Then>>(std::move(made));
                          ThenDialog* dialog =
                              thenDialog(**kept, {self->context_, self->building_, program,
                                                  [program, kept, repeatStep](Then&) {
                                                      // Moving the record out leaves *kept null, so a
                                                      // second confirmation neither adds an entry again
                                                      // nor opens the next step twice.
                                                      if (!*kept) return;
                                                      program->thenList.push_back(std::move(*kept));
                                                      repeatStep();
                                                  }});
                          // A null dialog ends the sequence here, before the record has joined the
                          // program.
                          if (dialog) DialogRoute::open(self, dialog, held);
                      },
                      self->context_));
    };
    // Works as thenStep does, with a condition in place of an action. The true given to the
    // selector and to the dialog marks it as a trigger, and it is stored in triggers accordingly.
    const auto triggerStep = [self, program, held, thenStep] {
        if (!self) return;
        DialogRoute::open(
            self,
            new ConditionSelectorDialog(
                *self->building_, true,
                [self, program, held, thenStep](std::unique_ptr<SmartScenarioCondition> made) {
                    if (!self || !made) return;
                    auto kept =
                        std::make_shared<std::unique_ptr<SmartScenarioCondition>>(std::move(made));
                    ConditionDialog* dialog = conditionDialog(
                        **kept, {self->context_, self->building_, true,
                                 [program, kept, thenStep](SmartScenarioCondition&) {
                                     if (!*kept) return;
                                     program->triggers.push_back(std::move(*kept));
                                     thenStep();
                                 }});
                    if (dialog) DialogRoute::open(self, dialog, held);
                },
                self->context_),
            held);
    };
    DialogRoute::open(this,
                      new RenameDialog({.text = {},
                                        .title = textIn(context_.language, "نام را وارد کنید",
                                                        "Enter the name", "أدخل الاسم"),
                                        .minLength = 0,
                                        .onSubmit =
                                            [program, triggerStep](const QString& name) {
                                                // toStdString writes UTF-8, which the rows read back
                                                // with fromStdString, so Persian and Arabic names
                                                // come through unchanged.
                                                program->name = name.toStdString();
                                                triggerStep();
                                            }},
                                       context_.snackbar, context_.theme),
                      held);
}

} // namespace halvoro

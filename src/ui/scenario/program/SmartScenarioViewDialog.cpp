/*
 * Shows one program and edits it in place. The panels are built straight from the shared
 * SmartScenario; a confirmed change is written into that record and followed by redraw, which
 * replaces the whole body. Changes reach the board through save, except the state switch, whose
 * request is sent at once. Unsaved work is found by comparing the program's file bytes with
 * boards_, the copy taken at construction and again after a load or save made here. As the caller
 * shares the record, dropping changes means loading it again. The close button and Escape both
 * pass through requestClose, which asks first if there is something to lose.
 */
#include "ui/scenario/program/SmartScenarioViewDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/time/Time.h"
#include "core/services/ProgramActions.h"
#include "core/services/ScenarioManagement.h"
#include "core/support/Clock.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/swl/WeekView.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/ProgramSelectors.h"
#include "ui/scenario/program/RepeatDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/LayoutButton.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/controls/WrappedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kEntryIcon = 25;
constexpr int kEditorHeaderIcon = 30;
constexpr int kEntryRowIcon = 24;

// A section's colour paints both its caption and its border; the repeat colour also marks the days
// in the week view.
const QColor kRepeatColour(0x67, 0x3A, 0xB7);
const QColor kIfColour(0x44, 0x8A, 0xFF);
const QColor kConditionsColour(0x00, 0x96, 0x88);
const QColor kThenColour(0x4C, 0xAF, 0x50);

// A section's caption, written upwards beside its panel.
class VerticalCaption : public QWidget {
public:
    VerticalCaption(const QString& text, const QColor& colour) : text_(text), colour_(colour) {
        QFont bold = font();
        bold.setBold(true);
        // The bold font must be set before the sizes are taken from its metrics. Since the text is
        // turned, the line height decides the width and the text length the height: a caption 60
        // long needs a widget at least 76 high.
        setFont(bold);
        setFixedWidth(fontMetrics().height() + 10);
        setMinimumHeight(fontMetrics().horizontalAdvance(text_) + 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawRoundedRect(rect(), 8, 8);
        // From the bottom left corner, turned by -90 degrees, x runs up and y runs right. The text
        // rectangle therefore swaps the sides: in a widget 30 wide and 100 high it is 100 by 30,
        // and its corner (100, 0) lands on the widget's top left.
        painter.translate(0, height());
        painter.rotate(-90);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QColor colour_;
};

// A section panel's rounded border, drawn by a style sheet of its own behind the panel's rows: a
// style sheet on the panel would restyle each row it holds, every time the editor is drawn.
class SectionBorder : public QWidget {
public:
    SectionBorder(QWidget* panel, const QColor& colour) : QWidget(panel) {
        // The style sheet selects by this name, so the border applies to this widget alone.
        setObjectName(QStringLiteral("programSectionBorder"));
        // A QWidget subclass does not paint a style sheet's border unless this attribute is set.
        setAttribute(Qt::WA_StyledBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setStyleSheet(QStringLiteral("#programSectionBorder { border: 2px solid %1; "
                                     "border-radius: 8px; }")
                          .arg(colour.name()));
        // Siblings are stacked in the order they were made, so a border made after the panel's
        // rows would lie on top of them; lower puts it at the back.
        lower();
        // The border is in no layout, so it learns the panel's size by watching its resize events.
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // False lets the panel go on to handle its own resize, which its layout depends on.
        return false;
    }
};

QToolButton* rowButton(Symbol symbol, const QColor& colour) {
    return symbolButton(symbol, colour, kEntryRowIcon, {});
}

} // namespace

// Holds the header's buttons between the two constructors: they are made before the base class,
// which places them, and are then kept in the members.
struct SmartScenarioViewDialog::Header {
    QAbstractButton* stateSwitch;
    QToolButton* edit;
    QPushButton* rename;
    QToolButton* discard;
    QToolButton* save;
    QToolButton* close;
    BaseDialogStructure::Options options;
};

// The program is passed on as a copy while the building is moved. The lambda reads program->name,
// and the order in which arguments are evaluated is not fixed, so a moved program could already be
// null there.
SmartScenarioViewDialog::SmartScenarioViewDialog(std::shared_ptr<SmartScenario> program,
                                                 std::shared_ptr<Building> building,
                                                 const ProgramDialogContext& context)
    : SmartScenarioViewDialog(program, std::move(building), context, [&] {
          const QColor& colour = context.theme.textColor;
          auto* toggle = new ToggleSwitch(kIndigo);
          // setChecked has no effect on a button that is not checkable, and redraw relies on it to
          // show the state.
          toggle->setCheckable(true);
          // A symbol button showing a tool's picture.
          const auto tool = [&colour](ToolIcons icon) {
              // The Add symbol is just a start for the button; the next line replaces its picture.
              QToolButton* button = symbolButton(Symbol::Add, colour, kEditorHeaderIcon, {});
              button->setIcon(toolIcon(icon, colour, kEditorHeaderIcon));
              return button;
          };
          // The order here is that of the struct's fields, and two buttons wear the same picture:
          // the first close is discard, done is save, and the last close closes the editor.
          Header header{
              toggle,
              symbolButton(Symbol::Edit, colour, kEditorHeaderIcon, {}),
              new QPushButton(textIn(context.language, "تغییر نام", "Rename", "إعادة التسمية")),
              tool(ToolIcons::close),
              tool(ToolIcons::done),
              tool(ToolIcons::close),
              {}};
          header.rename->setFlat(true);
          header.options.title = QString::fromStdString(program->name);
          // The editor's own close button, which asks before unsaved changes go.
          header.options.closeButton = false;
          header.options.rightBar = {header.close, header.rename};
          auto* gap = new QWidget;
          gap->setFixedWidth(10);
          // The buttons for both modes are placed here together; redraw hides those that do not
          // belong to the current one.
          header.options.leftBar = {header.stateSwitch, header.edit, header.discard, header.save,
                                    gap};
          return header;
      }()) {}

// Takes over the buttons and connects them. The first redraw comes last, because it uses the
// header's buttons, the scroll area and the program.
SmartScenarioViewDialog::SmartScenarioViewDialog(std::shared_ptr<SmartScenario> program,
                                                 std::shared_ptr<Building> building,
                                                 const ProgramDialogContext& context, Header header)
    : BaseDialogStructure(new QScrollArea, header.options, context.theme),
      program_(std::move(program)), building_(std::move(building)), context_(context),
      stateSwitch_(header.stateSwitch), edit_(header.edit), rename_(header.rename),
      discard_(header.discard), save_(header.save), close_(header.close),
      scroll_(static_cast<QScrollArea*>(content())) {
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The starting bytes are taken before a connection exists that could change the program, so a
    // freshly opened editor counts as unedited.
    keepAsBoards();

    connect(stateSwitch_, &QAbstractButton::clicked, this, [this] {
        // This request does not wait for save. The switch is hidden in edit mode, so the state is
        // changed from the plain view.
        context_.programs.changeState(*program_, *building_);
        // The switch moves when the board answers.
        stateSwitch_->setChecked(program_->active != 0);
    });
    connect(edit_, &QToolButton::clicked, this, [this] { setEditMode(true); });
    connect(rename_, &QPushButton::clicked, this, [this] {
        QPointer<SmartScenarioViewDialog> self(this);
        DialogRoute::open(this,
                          RenameDialog::forName(
                              QString::fromStdString(program_->name), context_.language,
                              [self](const QString& name) {
                                  if (!self) return;
                                  // The new name goes into the shared record at once, but it is
                                  // sent to the board with the rest on save.
                                  self->program_->name = name.toStdString();
                                  self->redraw();
                              },
                              context_.snackbar, context_.theme),
                          {.barrierDismissible = false});
    });
    connect(discard_, &QToolButton::clicked, this, &SmartScenarioViewDialog::discard);
    connect(save_, &QToolButton::clicked, this, &SmartScenarioViewDialog::save);
    connect(close_, &QToolButton::clicked, this, &SmartScenarioViewDialog::requestClose);
    // A redraw from either signal leaves editMode_ as it is, so an answer from the board does not
    // throw the user out of editing.
    connect(&context_.management, &ScenarioManagement::smartScenesListedForView, this,
            &SmartScenarioViewDialog::redraw);
    connect(&context_.management, &ScenarioManagement::smartSceneStateChangedForView, this,
            &SmartScenarioViewDialog::redraw);
    redraw();
}

SmartScenarioViewDialog::~SmartScenarioViewDialog() = default;

// The window limits the size on each side separately: 400 by 900 gives 400 by 800, and 1280 by 720
// gives 450 by 720.
QSizeF SmartScenarioViewDialog::dialogSize(QSizeF window) {
    return {std::min(window.width(), 450.0), std::min(window.height(), 800.0)};
}

QRect SmartScenarioViewDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

// Compares contents and keeps no flag, so a new kind of edit needs no extra line here as long as
// it changes the file bytes.
bool SmartScenarioViewDialog::edited() const {
    return program_->fileBytes() != boards_;
}

// To be called when the program is known to match the board. Called after a local edit, it would
// make that edit look saved, and the editor would close without asking.
void SmartScenarioViewDialog::keepAsBoards() {
    boards_ = program_->fileBytes();
}

// Changes what is shown and nothing in the program. Leaving edit mode does not undo edits by
// itself; discard loads the program first and then calls this.
void SmartScenarioViewDialog::setEditMode(bool on) {
    editMode_ = on;
    redraw();
}

// Builds a fresh body each time instead of adjusting the old one, so a change to the program needs
// no more than this call to appear. Pointers into the body, such as those in the row lists, are
// good until the next redraw.
void SmartScenarioViewDialog::redraw() {
    const AppLocalizations texts(context_.language);
    header()->title()->setText(QString::fromStdString(program_->name));
    stateSwitch_->setChecked(program_->active != 0);
    // View mode shows the switch and the edit button; edit mode shows rename, discard and save.
    // The close button stays in both.
    stateSwitch_->setVisible(!editMode_);
    edit_->setVisible(!editMode_);
    rename_->setVisible(editMode_);
    discard_->setVisible(editMode_);
    save_->setVisible(editMode_);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(10);
    // The old label goes with the old body, so the pointer is cleared and stays null in edit mode,
    // where no status is shown.
    status_ = nullptr;
    if (!editMode_) {
        status_ = new WrappedLabel(uiText(program_->statusString(texts)));
        column->addWidget(status_);
    }
    // The panels append to these lists as they are built, so the lists are emptied beforehand;
    // otherwise they would keep pointers into the old body.
    triggerRows_.clear();
    conditionRows_.clear();
    thenRows_.clear();
    // These are filled again by the panels in edit mode alone, so in view mode they remain null.
    addTrigger_ = addCondition_ = addThen_ = nullptr;
    repeat_ = nullptr;
    column->addWidget(section(textIn(context_.language, "تکرار", "Repeat", "التكرار"),
                              kRepeatColour, repeatPanel()));
    column->addWidget(
        section(textIn(context_.language, "اگر", "If", "إذا"), kIfColour, conditionsPanel(true)));
    column->addWidget(section(textIn(context_.language, "شرایط", "Conditions", "الشروط"),
                              kConditionsColour, conditionsPanel(false)));
    column->addWidget(
        section(textIn(context_.language, "سپس", "Then", "ثم"), kThenColour, thenPanel()));
    // Takes up the spare height, so that the sections stay together at the top of a tall dialog.
    column->addStretch(1);
    // The old body goes with its rows, whose buttons may be what called this.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    setClearContent(*scroll_, body);
}

// Expects a panel that already has its rows, because the border puts itself behind the children
// present at that moment.
QWidget* SmartScenarioViewDialog::section(const QString& caption, const QColor& colour,
                                          QWidget* panel) {
    auto* card = new QWidget;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new VerticalCaption(caption, colour));
    // The pointer is not kept: the border makes itself a child of the panel and goes with it.
    new SectionBorder(panel, colour);
    row->addWidget(panel, 1);
    return card;
}

QPushButton* SmartScenarioViewDialog::addButton(const QString& label) {
    // The icon, a gap of 10 and the label, from where a line starts.
    auto* button = new LayoutButton;
    // The button has no text of its own, as the label is a child widget, so its name has to be
    // given to screen readers separately.
    button->setAccessibleName(label);
    button->setFlat(true);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(symbolIcon(Symbol::Add, context_.theme.textColor, 30).pixmap(30, 30));
    auto* text = new QLabel(label);
    for (QLabel* part : {icon, text}) {
        // Without this the icon and the label would stand between the mouse and the button.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part);
    }
    row->addStretch(1);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A name that matches no image falls back to the SmartScenario picture. The renderers are kept by
// image for the life of the editor, so rebuilding the rows does not read the same SVG again.
QWidget* SmartScenarioViewDialog::entryIcon(std::string_view name) {
    const ImagesList image = imageNamed(name).value_or(ImagesList::SmartScenario);
    // A reference to the map's own slot: on first use the lookup creates an empty one, and the
    // next line fills it for later rows.
    auto& picture = entryPictures_[image];
    if (!picture) picture = std::make_shared<QSvgRenderer>(imagePath(image));
    auto* icon = new AssetImage(picture, QSize(kEntryIcon, kEntryIcon));
    icon->setFixedSize(kEntryIcon, kEntryIcon);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// Makes the part common to conditions and actions. The caller connects open, which is null for an
// entry that is not editable, and appends its own buttons to the layout of row.
SmartScenarioViewDialog::EntryRow
SmartScenarioViewDialog::entryRow(std::string_view icon, const QString& text, bool editable) {
    EntryRow entry;
    // An entry that opens its dialog is a button; one that does not is no button at all.
    if (editable) {
        entry.open = new LayoutButton;
        entry.open->setFlat(true);
        entry.open->setCursor(Qt::PointingHandCursor);
        entry.row = entry.open;
    } else {
        entry.row = new QWidget;
    }
    auto* line = new QHBoxLayout(entry.row);
    line->setContentsMargins(6, 4, 6, 4);
    line->setSpacing(10);
    line->addWidget(entryIcon(icon));
    entry.text = new WrappedLabel(text);
    // Lets a tap on the text through to the row's button, when the row is one.
    entry.text->setAttribute(Qt::WA_TransparentForMouseEvents);
    entry.text->setAlignment(lineStart(*entry.text));
    // The stretch gives the text the remaining width, which pushes buttons added later to the end
    // of the row.
    line->addWidget(entry.text, 1);
    return entry;
}

QWidget* SmartScenarioViewDialog::repeatPanel() {
    const AppLocalizations texts(context_.language);
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    const Repeat& repeat = program_->repeat;
    // Today comes from the context's clock, in local time, and not from the system directly, so
    // the text follows the same clock as the rest of the program dialogs.
    const QDate today = QDateTime::fromMSecsSinceEpoch(context_.clock.nowMs()).date();
    // A rule that has a text of its own is shown by it; otherwise the days are shown as a week
    // strip that cannot be edited here.
    if (const auto custom = repeat.repeatCustomText(texts, today)) {
        column->addWidget(new WrappedLabel(uiText(*custom)));
    } else {
        auto* week = new WeekView({.axis = Qt::Horizontal,
                                   .editable = false,
                                   .days = int(repeat.days),
                                   .color = kRepeatColour,
                                   .onChanged = {}});
        week->setFixedHeight(40);
        column->addWidget(week);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(new WrappedLabel(uiText(repeat.repeatInDayString(texts))), 1);
    if (editMode_) {
        repeat_ = new IconTextButton(symbolIcon(Symbol::Edit, context_.theme.textColor, 20),
                                     textIn(context_.language, "ویرایش", "Edit", "تعديل"));
        repeat_->setFlat(true);
        connect(repeat_, &QPushButton::clicked, this, [this] {
            QPointer<SmartScenarioViewDialog> self(this);
            // The callback ignores its argument: redraw reads the rule back from program_, the
            // record the dialog was given.
            DialogRoute::open(this,
                              new RepeatDialog(
                                  program_,
                                  [self](const std::shared_ptr<SmartScenario>&) {
                                      if (self) self->redraw();
                                  },
                                  context_),
                              {.barrierDismissible = false});
        });
        row->addWidget(repeat_);
    }
    column->addLayout(row);
    return panel;
}

// Serves both the triggers and the conditions. The flag picks the list, the row store, the wording
// and the add button, so a change made here affects both sections.
QWidget* SmartScenarioViewDialog::conditionsPanel(bool trigger) {
    const AppLocalizations texts(context_.language);
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    auto& list = trigger ? program_->triggers : program_->conditions;
    auto& rows = trigger ? triggerRows_ : conditionRows_;
    for (const auto& record : list) {
        // The slots below keep this plain pointer. The list owns the record through a unique_ptr,
        // so adding entries, which may move the unique_ptrs, leaves the record at its address.
        SmartScenarioCondition* condition = record.get();
        // A row opens a dialog under two conditions: the editor is in edit mode and this kind of
        // condition has one. Otherwise entry.open is null and nothing is connected.
        EntryRow entry =
            entryRow(condition->getIcon(),
                     uiText(condition->generateString(trigger, *building_, texts)).trimmed(),
                     editMode_ && hasDialog(*condition));
        if (entry.open)
            connect(entry.open, &QPushButton::clicked, this,
                    [this, condition, trigger] { openCondition(*condition, trigger); });
        if (editMode_) {
            entry.remove = rowButton(Symbol::Delete, context_.theme.errorText);
            entry.row->layout()->addWidget(entry.remove);
            connect(entry.remove, &QToolButton::clicked, this, [this, condition, trigger] {
                // Capturing this is enough here, because confirmRemoval runs the function after it
                // has checked that the editor still exists.
                confirmRemoval([this, condition, trigger] {
                    auto& entries = trigger ? program_->triggers : program_->conditions;
                    // The entry is found by its address and not by its position, so a list that
                    // changed while the question was open cannot lose the wrong one. If the record
                    // is no longer there, nothing is removed.
                    std::erase_if(
                        entries, [condition](const auto& held) { return held.get() == condition; });
                });
            });
        }
        column->addWidget(entry.row);
        // The row is copied into the list, so its buttons have to be set before this line.
        rows.push_back(entry);
    }
    if (editMode_) {
        QPushButton* add =
            addButton(textIn(context_.language, "افزودن", "Add", "إضافة") + QLatin1Char(' ') +
                      (trigger ? textIn(context_.language, "اگر", "If", "إذا")
                               : textIn(context_.language, "شرایط", "Conditions", "الشروط")));
        connect(add, &QPushButton::clicked, this, [this, trigger] { addCondition(trigger); });
        (trigger ? addTrigger_ : addCondition_) = add;
        column->addWidget(add);
    }
    return panel;
}

// Follows the same pattern as conditionsPanel, with the delay's buttons added to each row in edit
// mode.
QWidget* SmartScenarioViewDialog::thenPanel() {
    const AppLocalizations texts(context_.language);
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    for (const auto& record : program_->thenList) {
        Then* then = record.get();
        // The delay's text comes directly before the action's, and trimming drops the blanks at
        // either end of the joined text.
        EntryRow entry = entryRow(
            then->getIcon(),
            uiText(then->generateDelayString(texts) + then->generateString(*building_, texts))
                .trimmed(),
            editMode_ && hasDialog(*then));
        if (entry.open)
            connect(entry.open, &QPushButton::clicked, this, [this, then] { openThen(*then); });
        if (editMode_) {
            auto* line = entry.row->layout();
            // An action without a delay has nothing to switch off, so its timerOff stays null; the
            // button that sets a delay is there either way.
            if (then->delay > 0) {
                entry.timerOff = rowButton(Symbol::TimerOff, context_.theme.textColor);
                line->addWidget(entry.timerOff);
                connect(entry.timerOff, &QToolButton::clicked, this, [this, then] {
                    then->delay = 0;
                    // Queued, so the rows are rebuilt after this click has been handled. With this
                    // as the context object, the call is dropped if the editor is destroyed first.
                    QMetaObject::invokeMethod(
                        this, [this] { redraw(); }, Qt::QueuedConnection);
                });
            }
            entry.timer = rowButton(Symbol::Timer, context_.theme.textColor);
            line->addWidget(entry.timer);
            connect(entry.timer, &QToolButton::clicked, this, [this, then] { pickDelay(*then); });
            entry.remove = rowButton(Symbol::Delete, context_.theme.errorText);
            line->addWidget(entry.remove);
            connect(entry.remove, &QToolButton::clicked, this, [this, then] {
                confirmRemoval([this, then] {
                    std::erase_if(program_->thenList,
                                  [then](const auto& held) { return held.get() == then; });
                });
            });
        }
        column->addWidget(entry.row);
        thenRows_.push_back(entry);
    }
    if (editMode_) {
        addThen_ = addButton(textIn(context_.language, "افزودن", "Add", "إضافة") +
                             QLatin1Char(' ') + textIn(context_.language, "سپس", "Then", "ثم"));
        connect(addThen_, &QPushButton::clicked, this, &SmartScenarioViewDialog::addThen);
        column->addWidget(addThen_);
    }
    return panel;
}

// Runs remove after a yes and while the editor exists, which is what lets the callers capture this
// and a plain record pointer.
void SmartScenarioViewDialog::confirmRemoval(std::function<void()> remove) {
    const AppLocalizations texts(context_.language);
    QPointer<SmartScenarioViewDialog> self(this);
    DialogRoute::open(this, new ConfirmationDialog(
                                uiText(texts.areYouSureToDelete()),
                                [self, remove = std::move(remove)](bool yes) {
                                    if (!yes || !self) return;
                                    // The removal comes before the redraw, so that no new row is
                                    // built around the record that is going.
                                    remove();
                                    self->redraw();
                                },
                                texts, context_.theme));
}

// The dialog works on the listed record by reference, so a confirmation has nothing to store and
// just redraws.
void SmartScenarioViewDialog::openCondition(SmartScenarioCondition& condition, bool trigger) {
    QPointer<SmartScenarioViewDialog> self(this);
    ConditionDialog* dialog =
        conditionDialog(condition, {context_, building_, trigger, [self](SmartScenarioCondition&) {
                                        if (self) self->redraw();
                                    }});
    if (dialog) DialogRoute::open(this, dialog, {.barrierDismissible = false});
}

// Unlike a condition's dialog, this one is also given the program the action belongs to.
void SmartScenarioViewDialog::openThen(Then& then) {
    QPointer<SmartScenarioViewDialog> self(this);
    ThenDialog* dialog = thenDialog(then, {context_, building_, program_, [self](Then&) {
                                               if (self) self->redraw();
                                           }});
    if (dialog) DialogRoute::open(this, dialog, {.barrierDismissible = false});
}

// Takes two dialogs: the selector makes a record of the chosen kind, then that kind's own dialog
// fills it in. The record joins the program when the second is confirmed; abandoned before that,
// it is destroyed with the callback and the program is unchanged.
void SmartScenarioViewDialog::addCondition(bool trigger) {
    QPointer<SmartScenarioViewDialog> self(this);
    DialogRoute::open(
        this,
        new ConditionSelectorDialog(
            *building_, trigger,
            [self, trigger](std::unique_ptr<SmartScenarioCondition> made) {
                // The editor may be gone by the time a kind is chosen, and the selector may hand
                // over no record; in both cases nothing is added.
                if (!self || !made) return;
                // The new record lives in the dialog's callback until it is confirmed.
                auto held =
                    std::make_shared<std::unique_ptr<SmartScenarioCondition>>(std::move(made));
                ConditionDialog* dialog = conditionDialog(
                    **held, {self->context_, self->building_, trigger,
                             [self, held, trigger](SmartScenarioCondition&) {
                                 // After the first confirmation *held is null, so confirming again
                                 // adds nothing. The move passes on ownership but not a new
                                 // address, so the dialog's reference to the record still holds.
                                 if (!self || !*held) return;
                                 (trigger ? self->program_->triggers : self->program_->conditions)
                                     .push_back(std::move(*held));
                                 self->redraw();
                             }});
                // When conditionDialog returns null, nothing opens and the new record is dropped,
                // not added unfilled.
                if (dialog) DialogRoute::open(self, dialog, {.barrierDismissible = false});
            },
            context_));
}

// Takes the same path as addCondition. A new action goes to the end of thenList, so it appears as
// the last row.
void SmartScenarioViewDialog::addThen() {
    QPointer<SmartScenarioViewDialog> self(this);
    DialogRoute::open(
        this, new ThenSelectorDialog(
                  *building_,
                  [self](std::unique_ptr<Then> made) {
                      if (!self || !made) return;
                      auto held = std::make_shared<std::unique_ptr<Then>>(std::move(made));
                      ThenDialog* dialog = thenDialog(
                          **held,
                          {self->context_, self->building_, self->program_, [self, held](Then&) {
                               if (!self || !*held) return;
                               self->program_->thenList.push_back(std::move(*held));
                               self->redraw();
                           }});
                      if (dialog) DialogRoute::open(self, dialog, {.barrierDismissible = false});
                  },
                  context_));
}

// The stored delay is one count of milliseconds, while the picker shows hours, minutes and
// seconds, so the count is converted first: 5,400,000 ms stands for 1 h 30 min. The milliseconds
// are not offered.
void SmartScenarioViewDialog::pickDelay(Then& then) {
    auto time = std::make_shared<Time>(TimeParts{.milliseconds = then.delay});
    time->convertFromMilliseconds();
    QPointer<SmartScenarioViewDialog> self(this);
    Then* record = &then;
    openDialog(this,
               new PersianTimePickerDialog(
                   [self, record](Time& picked) {
                       if (!self) return;
                       // The wheels reach 2 h 59 min 59 s; a delay goes no further than 2 h.
                       record->delay = std::min(picked.convertToMilliseconds(), kMaxDelayMs);
                       self->redraw();
                   },
                   time,
                   {.hasDay = false,
                    .hasHour = true,
                    .hasMinutes = true,
                    .hasSecond = true,
                    .hasMilliSecond = false,
                    .maxTime = Time(TimeParts{.h = 2})},
                   AppLocalizations(context_.language)),
               context_.theme);
}

// There is no local copy to go back to, so the program is loaded again into the same record. The
// editor stays in edit mode until the load calls back.
void SmartScenarioViewDialog::discard() {
    QPointer<SmartScenarioViewDialog> self(this);
    context_.programs.load(program_, *building_, [self] {
        if (!self) return;
        // The bytes are taken after the load has replaced the contents; taken earlier, they would
        // record the edits being thrown away as the board's version.
        self->keepAsBoards();
        self->setEditMode(false);
    });
}

// The editor stays open with its edits until the save calls back, and closes then.
void SmartScenarioViewDialog::save() {
    QPointer<SmartScenarioViewDialog> self(this);
    context_.programs.save(program_, *building_, [self] {
        if (!self) return;
        // With the saved bytes as the new measure, the program no longer counts as edited.
        // editMode_ is set directly because the dialog closes next and needs no redraw.
        self->keepAsBoards();
        self->editMode_ = false;
        DialogRoute::closeEnclosing(self);
    });
}

void SmartScenarioViewDialog::requestClose() {
    // With nothing changed the editor closes at once, in edit mode as well.
    if (!edited()) {
        DialogRoute::closeEnclosing(this);
        return;
    }
    // A second Escape or click on close while the question is open must not put another one on
    // top. The flag is cleared when the answer arrives, whichever it is, so after a no the user
    // can ask to close again.
    if (asking_) return;
    asking_ = true;
    const AppLocalizations texts(context_.language);
    QPointer<SmartScenarioViewDialog> self(this);
    DialogRoute::open(this,
                      new ConfirmationDialog(
                          textIn(context_.language, "تغییرات ذخیره نشده اند. بدون ذخیره بسته شود؟",
                                 "The changes are not saved. Close without saving?",
                                 "لم يتم حفظ التغييرات. هل تريد الإغلاق دون حفظ؟"),
                          [self](bool close) {
                              if (!self) return;
                              self->asking_ = false;
                              if (!close) return;
                              // The list's program goes back to the board's version.
                              self->context_.programs.load(self->program_, *self->building_, [] {});
                              DialogRoute::closeEnclosing(self);
                          },
                          texts, context_.theme),
                      {.barrierDismissible = false});
}

// The filter is installed here because window() is the route once the editor has been placed in
// it, which is not yet so in the constructor. Showing the editor again does no harm, since Qt
// keeps a filter installed twice on one object just once.
void SmartScenarioViewDialog::showEvent(QShowEvent* event) {
    BaseDialogStructure::showEvent(event);
    // Escape on the route would close the editor without asking.
    if (QWidget* route = window(); route && route != this) route->installEventFilter(this);
}

// Sees the route's key presses before the route does. Returning true keeps Escape from reaching
// it; everything else goes on to the base class.
bool SmartScenarioViewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        requestClose();
        return true;
    }
    return BaseDialogStructure::eventFilter(watched, event);
}

} // namespace halvoro

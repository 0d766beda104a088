/*
 * Builds a light strip's dialog: a face with sliders, a status page of setting rows and a page of
 * programs. A static function makes the widgets, and the private constructor passes them to the
 * base and keeps their pointers. User actions send commands to the strip or change the shared
 * Pixel and call updateViews, while redraw reads the Pixel back into the widgets. Its programMode
 * flag decides which rows are visible. The program list remembers what it last showed and is
 * rebuilt when ids, names or their order differ.
 */
#include "ui/items/pixel/PixelDialog.h"

#include "core/model/items/pixel/Pixel.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/pixel/PixelView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kPixelSwitchSegment = 120;
constexpr int kPixelRowIcon = 28;

// The programs the strip plays, by what its settings name them.
struct PixelProgramSetting {
    // Pointers to members let one row function serve all the settings: this one selects the field
    // read from the strip, and sent selects the field filled in the outgoing change.
    std::optional<PixelProgram> Pixel::*chosen;
    const char* persian;
    const char* english;
    const char* pickerPersian;
    const char* pickerEnglish;
    std::optional<std::string> PixelProgramsChange::*sent;
};

// In an entry, the field read and the field sent must belong to the same setting, or a row would
// show one program and change another. The rows appear on the status page in this order.
constexpr PixelProgramSetting kPixelProgramSettings[] = {
    {&Pixel::defaultProgram, "برنامه پیشفرض", "Default program", "برنامه پیش فرض را انتخاب کنید",
     "Select default program", &PixelProgramsChange::defaultProgram},
    {&Pixel::startProgram, "برنامه سنسور ابتدایی", "First sensor program",
     "انتخاب برنامه سنسور ابتدایی", "Select first sensor program",
     &PixelProgramsChange::startProgram},
    {&Pixel::endProgram, "برنامه سنسور انتهایی", "Last sensor program",
     "انتخاب برنامه سنسور انتهایی", "Select last sensor program", &PixelProgramsChange::endProgram},
};

ItemRow* pixelProgramRow(const std::shared_ptr<Pixel>& pixel, const PixelProgramSetting& setting,
                         const ItemDialogContext& context) {
    return new ItemRow(
        {.look =
             [pixel, setting, &language = context.language] {
                 // An unset program reads as "No program". A default program named Wave gives the
                 // label "Default program : Wave".
                 const auto& chosen = (*pixel).*setting.chosen;
                 const QString name = chosen ? QString::fromStdString(chosen->name)
                                             : textIn(language, "بدون برنامه", "No program");
                 return ItemRow::Look{
                     ImagesList::SmartScenario,
                     textIn(language, setting.persian, setting.english) + " : " + name, false};
             },
         .onPressed =
             [pixel, setting, context](QWidget* from) {
                 // The program list is read at the press, so the picker offers the programs the
                 // strip has at that moment.
                 openDialog(
                     from,
                     new PickerDialog<PixelProgram>(
                         textIn(context.language, setting.pickerPersian, setting.pickerEnglish),
                         pixel->programs,
                         [](const PixelProgram& program) {
                             return QString::fromStdString(program.name);
                         },
                         [pixel, setting](const PixelProgram& program) {
                             // Fills one field and leaves the others unset, so the change names
                             // this setting alone. A program without an id is sent as an empty
                             // string.
                             PixelProgramsChange change;
                             change.*setting.sent = program.id.value_or("");
                             pixel->sendConfigOutputCommand({}, change);
                         }),
                     context.theme);
             }},
        context.theme);
}

} // namespace

// The "Programs" page's body: Add and Stop, then one row per program of the strip's list, made
// anew when the list changed.
class PixelProgramList : public QWidget {
public:
    // The buttons go into the column before refresh runs, because refresh appends its rows at the
    // end. With no programs the new list equals the empty shown_, so refresh returns at once and
    // just the buttons remain.
    PixelProgramList(std::shared_ptr<Pixel> pixel, PixelDialog::EditProgram editProgram,
                     const ItemDialogContext& context)
        : pixel_(std::move(pixel)), editProgram_(std::move(editProgram)), context_(context),
          column_(new QVBoxLayout(this)) {
        column_->setContentsMargins(0, 0, 0, 0);
        const Language& language = context_.language;
        auto* buttons = new QWidget;
        auto* line = new QHBoxLayout(buttons);
        line->setContentsMargins(0, 0, 0, 0);
        const QColor ink = context_.theme.textColor;
        auto* add = new ItemDialogButton({.icon = new SymbolView(Symbol::Add, ink, kPixelRowIcon),
                                          .text = textIn(language, "افزودن", "Add", "يضيف"),
                                          .onPressed = [this] { askName(); }},
                                         context_.theme);
        // Stopping the programs is the ordinary on/off command with st set to 0.
        auto* stop =
            new ItemDialogButton({.icon = new SymbolView(Symbol::Stop, ink, kPixelRowIcon),
                                  .text = textIn(language, "توقف برنامه ها", "Stop programs"),
                                  .onPressed = [this] { pixel_->sendOnOffCommand({.st = 0}); }},
                                 context_.theme);
        add_ = add->button();
        stop_ = stop->button();
        line->addWidget(add, 1);
        line->addWidget(stop, 1);
        column_->addWidget(buttons);
        refresh();
    }

    QAbstractButton* add() const { return add_; }
    QAbstractButton* stop() const { return stop_; }
    const std::vector<QAbstractButton*>& entries() const { return entries_; }
    const std::vector<QAbstractButton*>& plays() const { return plays_; }
    const std::vector<QAbstractButton*>& copies() const { return copies_; }
    const std::vector<QAbstractButton*>& deletes() const { return deletes_; }
    // Set after construction, because the dialog that supplies the callback is built later than
    // this list. Until then a save notifies nobody.
    void setOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }

    // Makes the program rows anew when the strip's list changed.
    void refresh() {
        // Ids and names are compared, in order. Adding, removing, renaming or moving a program
        // rebuilds the rows; a change inside a program that keeps both does not.
        std::vector<std::pair<std::string, std::string>> listed;
        for (const PixelProgram& program : pixel_->programs)
            listed.emplace_back(program.id.value_or(""), program.name);
        // Dialog redraws come here for unrelated changes too, so an equal list keeps its rows and
        // the buttons stay valid.
        if (listed == shown_) return;
        shown_ = listed;
        // Later: the press that led here may still be running in one of them.
        for (QWidget* row : rows_) {
            // Deletion waits for the event loop, so the old rows are hidden now to keep them from
            // showing beside the new ones.
            row->hide();
            row->deleteLater();
        }
        // The button lists are emptied together with the rows, so the accessors do not hand out
        // buttons that are about to be deleted.
        rows_.clear();
        entries_.clear();
        plays_.clear();
        copies_.clear();
        deletes_.clear();
        for (const auto& [id, name] : listed)
            addRow(id, name);
    }

private:
    // Adds one entry to each of the five lists, so an index means the same program in all of them.
    // The handlers capture the program's id and not its position, so they still name the right
    // program after the list has changed.
    void addRow(const std::string& id, const std::string& name) {
        const QColor ink = context_.theme.textColor;
        // Captures the strip itself, as playing needs nothing from this widget.
        auto* play = symbolButton(Symbol::PlayArrow, ink, kPixelRowIcon,
                                  [pixel = pixel_, id] { pixel->playProgram(id); });
        auto* copy = symbolButton(Symbol::Copy, ink, kPixelRowIcon, [this, id] { open(id, true); });
        auto* remove =
            symbolButton(Symbol::Delete, ink, kPixelRowIcon, [this, id] { askToDelete(id); });
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QString::fromStdString(name));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(ink.name()));
        // Lets a press on the name pass through to the row beneath, which opens the program.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(play);
        line->addWidget(label, 1);
        line->addWidget(copy);
        line->addWidget(remove);
        auto* row = new ItemDialogButton(
            {.child = content, .onPressed = [this, id] { open(id, false); }}, context_.theme);
        rows_.push_back(row);
        entries_.push_back(row->button());
        plays_.push_back(play);
        copies_.push_back(copy);
        deletes_.push_back(remove);
        column_->addWidget(row);
    }

    void askName() {
        RenameDialog::Options options;
        options.title =
            textIn(context_.language, "نام را وارد کنید", "Enter the name", "أدخل الاسم");
        // The name dialog may still be open when this list is gone; the guarded pointer is then
        // null and the name is dropped.
        options.onSubmit = [self = QPointer(this)](const QString& name) {
            if (!self) return;
            // The new program gets the strip's id and goes straight to the editor, the same way a
            // loaded one does.
            self->edit(PixelProgram::create(self->pixel_->id, name.toStdString()));
        };
        DialogRoute::open(this, new RenameDialog(options, context_.snackbar, context_.theme));
    }

    // Reads the program's file and opens it in the editor, or, for a copy, opens it under a new
    // id and name: nothing is written before the editor saves.
    void open(const std::string& id, bool asCopy) {
        // The callback receives the program when it has been read, by which time this widget may
        // have been deleted, hence the guarded pointer.
        pixel_->loadProgram(id, [self = QPointer(this), asCopy](PixelProgram program) {
            if (!self) return;
            if (asCopy) {
                // The fresh id keeps the copy apart from its source when it is saved. In English,
                // "Wave" becomes "Wave - Copy".
                program.id = PixelProgram::generateId();
                program.name += textIn(self->context_.language, " - کپی", " - Copy").toStdString();
            }
            self->edit(std::move(program));
        });
    }

    void edit(PixelProgram program) {
        // Without an editor callback, adding, opening and copying end here without effect;
        // playing, stopping and deleting do not pass through this method.
        if (!editProgram_) return;
        // The editor gets an object of its own, not the entry in the strip's list, so unsaved
        // edits do not show in the rows. The save callback checks both that the list still exists
        // and that a receiver was set.
        editProgram_(pixel_, std::make_shared<PixelProgram>(std::move(program)), this,
                     [self = QPointer(this)] {
                         if (self && self->onSaved_) self->onSaved_();
                     });
    }

    // The answer is handled through the strip alone, so it does not depend on this widget still
    // existing. The row is not removed here: it goes when refresh finds the program missing from
    // the strip's list.
    void askToDelete(const std::string& id) {
        DialogRoute::open(this, new ConfirmationDialog(
                                    textIn(context_.language, "آیا از حذف اطمینان دارید؟",
                                           "Are you sure to delete?", "هل انت متأكد من الحذف؟"),
                                    [pixel = pixel_, id](bool confirmed) {
                                        if (confirmed) pixel->deleteProgram(id);
                                    },
                                    AppLocalizations(context_.language), context_.theme));
    }

    std::shared_ptr<Pixel> pixel_;
    PixelDialog::EditProgram editProgram_;
    ItemDialogContext context_;
    QVBoxLayout* column_;
    QAbstractButton* add_;
    QAbstractButton* stop_;
    std::function<void()> onSaved_;
    // The ids and names of the rows now on screen, compared by refresh to decide whether to
    // rebuild.
    std::vector<std::pair<std::string, std::string>> shown_;
    std::vector<QWidget*> rows_;
    std::vector<QAbstractButton*> entries_;
    std::vector<QAbstractButton*> plays_;
    std::vector<QAbstractButton*> copies_;
    std::vector<QAbstractButton*> deletes_;
};

// Carries the widgets from makeControls to the private constructor. The rows list holds all the
// setting rows for refreshing, while programRows and defaultRows repeat some of them for switching
// visibility by mode. The help pointer stays null when there is no help callback.
struct PixelDialog::Controls {
    StripLightFace* face;
    QLabel* note;
    SegmentedSwitch* mode;
    std::vector<ItemRow*> rows;
    std::vector<ItemRow*> programRows;
    std::vector<ItemRow*> defaultRows;
    ItemRow* effect;
    PixelProgramList* programs;
    QAbstractButton* help = nullptr;
    QList<ItemDialogPage*> pages;
    QList<QWidget*> leftBar;
};

// The parts are passed on by copy. The order in which arguments are evaluated is not fixed, so
// moving them here could leave makeControls with an empty strip pointer.
PixelDialog::PixelDialog(Parts parts, const ItemDialogContext& context)
    : PixelDialog(parts, context, makeControls(parts, context)) {}

PixelDialog::Controls PixelDialog::makeControls(const Parts& parts,
                                                const ItemDialogContext& context) {
    const auto pixel = parts.pixel;
    const Language& language = context.language;
    Controls controls{};
    controls.note =
        new QLabel(textIn(language, "جهت کنترل شدت نور و رنگ، به حالت کنترل پیشفرض بروید",
                          "Go to default control mode to control light intensity "
                          "and color"));
    // A dimmable strip gets a brightness slider and an rgb strip gets colour sliders; any other
    // type gets none.
    const StripLightFace::Sliders sliders =
        pixel->type == PixelType::dim   ? StripLightFace::Sliders::brightness
        : pixel->type == PixelType::rgb ? StripLightFace::Sliders::colour
                                        : StripLightFace::Sliders::none;
    controls.face = new StripLightFace({.light = pixel,
                                        .picture = new PixelView(*pixel),
                                        .sliders = sliders,
                                        .note = controls.note,
                                        // The strip shows the brightness while it is chosen.
                                        .onBrightnessMoved =
                                            [pixel](int value) {
                                                pixel->br = value;
                                                pixel->updateViews();
                                            }},
                                       context);

    controls.mode = new SegmentedSwitch(
        {.labels = {textIn(language, "کنترل پیشفرض", "Default control"),
                    textIn(language, "کنترل با برنامه", "Control with program")},
         .position = pixel->programMode ? 1 : 0,
         .accent = context.theme.accent,
         .text = context.theme.textColor,
         .onChanged = [pixel, context](int position) {
             // The warning does not end the handler. The request still goes to changeProgramMode
             // below, and the switch later takes its position from programMode.
             if (position == 1 && pixel->programs.empty())
                 warn(context, "برای کنترل با برنامه ابتدا برنامه بسازید",
                      "To control with the program, create a program first",
                      "To control with the program, create a program first");
             // The strip refuses program control while it has no program.
             pixel->changeProgramMode(position == 1);
             // Called after a refusal as well, so the views go back to the mode the strip really
             // has.
             pixel->updateViews();
         }});
    // The two positions read from the right in every language.
    controls.mode->setLayoutDirection(Qt::RightToLeft);
    for (int position = 0; position < 2; ++position)
        controls.mode->segment(position)->setMinimumWidth(kPixelSwitchSegment);
    auto* modeRow = new QWidget;
    auto* modeLine = new QHBoxLayout(modeRow);
    modeLine->setContentsMargins(0, 10, 0, 0);
    modeLine->addWidget(controls.mode, 0, Qt::AlignCenter);

    // The shared strip rows report their changes through this function, which sends the
    // configuration without any program change.
    const SendStripConfig send = [pixel](const StripConfigChange& change) {
        pixel->sendConfigOutputCommand(change);
    };
    controls.rows.push_back(smartControlRow(pixel, send, context));
    // Kept apart as well as listed, because its visibility depends on the number of effects and
    // not on the mode.
    controls.effect = effectRow(pixel, send, context);
    controls.rows.push_back(controls.effect);
    for (const PixelProgramSetting& setting : kPixelProgramSettings)
        controls.programRows.push_back(pixelProgramRow(pixel, setting, context));
    // The order in which rows are added here is their order on the status page.
    controls.rows.insert(controls.rows.end(), controls.programRows.begin(),
                         controls.programRows.end());
    controls.defaultRows = {stepDelayRow(pixel, send, context), timeoutRow(pixel, send, context)};
    controls.rows.insert(controls.rows.end(), controls.defaultRows.begin(),
                         controls.defaultRows.end());
    controls.rows.push_back(deactivationRow(pixel, send, context));
    // A relay strip gets no presence rows. The others get two, which also join defaultRows and so
    // disappear under program control. That makes ten rows for a dim or rgb strip and eight for a
    // relay, some of them hidden at any time by the mode.
    if (pixel->type != PixelType::relay) {
        const bool inPercent = pixel->type == PixelType::dim;
        for (const bool presence : {false, true}) {
            controls.rows.push_back(presenceRow(pixel, presence, inPercent, send, context));
            controls.defaultRows.push_back(controls.rows.back());
        }
    }
    // The mode switch is placed above the setting rows but is not one of them, so redraw sets its
    // position separately.
    QList<QWidget*> statusRows{modeRow};
    statusRows.append({controls.rows.begin(), controls.rows.end()});
    controls.pages << new ItemDialogPage(textIn(language, "وضعیت", "Status", "الحالة"), statusRows,
                                         context.theme);

    controls.programs = new PixelProgramList(pixel, parts.editProgram, context);
    controls.pages << new ItemDialogPage(textIn(language, "برنامه ها", "Programs", "البرامج"),
                                         {controls.programs}, context.theme);

    // The button exists only if a help callback was given. The handler holds its own copy of that
    // callback, so it does not depend on the parts.
    if (parts.showHelp) {
        auto* help = stripHeaderButton(toolIcon(ToolIcons::help, context.theme.textColor));
        QObject::connect(help, &QToolButton::clicked, help,
                         [show = parts.showHelp] { show("pixel"); });
        controls.leftBar << help;
        controls.help = help;
    }
    return controls;
}

// The base is initialised before the members, so it reads the strip pointer and the pages before
// the moves below empty their sources.
PixelDialog::PixelDialog(Parts parts, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = parts.pixel,
                    .mainControl = controls.face,
                    .pages = controls.pages,
                    .leftBar = controls.leftBar},
                   context),
      pixel_(std::move(parts.pixel)), face_(controls.face), note_(controls.note),
      mode_(controls.mode), rows_(std::move(controls.rows)),
      programRows_(std::move(controls.programRows)), defaultRows_(std::move(controls.defaultRows)),
      effect_(controls.effect), programs_(controls.programs), help_(controls.help) {
    // Saving redraws the whole dialog and not just the list, because the program rows on the
    // status page also show program names.
    programs_->setOnSaved([this] { redraw(); });
    follow(*pixel_);
    redraw();
}

QAbstractButton* PixelDialog::addButton() const {
    return programs_->add();
}
QAbstractButton* PixelDialog::stopButton() const {
    return programs_->stop();
}
// Returns a copy of the list. Its pointers go stale when refresh rebuilds the rows, so callers
// should ask again after the programs change.
std::vector<QAbstractButton*> PixelDialog::programButtons() const {
    return programs_->entries();
}
std::vector<QAbstractButton*> PixelDialog::playButtons() const {
    return programs_->plays();
}
std::vector<QAbstractButton*> PixelDialog::copyButtons() const {
    return programs_->copies();
}
std::vector<QAbstractButton*> PixelDialog::deleteButtons() const {
    return programs_->deletes();
}

// The face takes the colour first, so that the redraw works from the new value. The first fill and
// a saved program call redraw alone.
void PixelDialog::itemChanged() {
    face_->takeColour();
    redraw();
}

// Derives visibility from the strip's present state and can be repeated at will. Under program
// control the note and the program rows are shown; otherwise the sliders and the default rows are.
void PixelDialog::redraw() {
    const bool programMode = pixel_->programMode;
    face_->setSlidersShown(!programMode);
    note_->setVisible(programMode);
    face_->redraw();
    // Sets the switch from the strip and not from the last press, so a refused change to program
    // control returns it to position 0.
    mode_->setPosition(programMode ? 1 : 0);
    // A strip with no effects has nothing to choose from, so the row is hidden in both modes.
    effect_->setVisible(pixel_->effectsCount > 0);
    for (ItemRow* row : programRows_)
        row->setVisible(programMode);
    for (ItemRow* row : defaultRows_)
        row->setVisible(!programMode);
    // Hidden rows are refreshed too, so they are up to date when the mode brings them back.
    for (ItemRow* row : rows_)
        row->refresh();
    programs_->refresh();
}

} // namespace halvoro

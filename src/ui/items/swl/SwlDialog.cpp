/*
 * Builds the control dialog of switched lights, with the page of schedules that a single light may
 * have. makeControls creates the widgets first, because the base class needs the main control and
 * the pages in its constructor; the private constructor then keeps pointers to them and follows
 * the lights. Changes and page turns both end in redraw, which reads the master again. Presses go
 * the other way, straight to the lights, through callbacks that hold their own copy of the light
 * list.
 */
#include "ui/items/swl/SwlDialog.h"

#include "core/model/items/swl/Swl.h"
#include "core/model/layout/ItemGroup.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/TappableView.h"
#include "ui/items/swl/ScheduleEditor.h"
#include "ui/items/swl/ScheduleView.h"
#include "ui/items/swl/SwlView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kTileBox = 250;
constexpr int kSwlDialogIcon = 28;
constexpr int kDeleteIcon = 32;
} // namespace

// The "Programs" page's buttons: one that composes a new schedule, then one per schedule the
// board keeps, which asks for it in full, with a button that deletes it after a question. Its
// texts are Persian in every language.
class ProgramList : public QWidget {
public:
    ProgramList(SwlDialog::Lights lights, const ItemDialogContext& context)
        : lights_(std::move(lights)), context_(context), column_(new QVBoxLayout(this)) {
        setLayoutDirection(Qt::RightToLeft);
        column_->setContentsMargins(0, 0, 0, 0);
        auto* add = new ItemDialogButton(
            {.icon = new SymbolView(Symbol::Add, context_.theme.textColor, kSwlDialogIcon),
             .text = QStringLiteral("افزودن برنامه"),
             .onPressed = [this] { compose(); }},
            context_.theme);
        add_ = add->button();
        column_->addWidget(add);
        refresh();
    }

    QAbstractButton* add() const { return add_; }
    const std::vector<QAbstractButton*>& entries() const { return entries_; }
    const std::vector<QAbstractButton*>& deletes() const { return deletes_; }

    // Makes the schedule buttons anew when the board's list changed.
    void refresh() {
        std::vector<std::string> names;
        for (const Schedule& entry : lights_.master->schedules)
            names.push_back(entry.name);
        // Only the names are compared, so a change inside a schedule keeps the buttons. An empty
        // list on the first call also ends here, with nothing to build.
        if (names == shown_) return;
        shown_ = names;
        // Later: the press that led here may still be running in one of them.
        for (QWidget* row : rows_) {
            // Hidden at once, so that the old row takes no room in the column while it waits to be
            // deleted.
            row->hide();
            row->deleteLater();
        }
        rows_.clear();
        entries_.clear();
        deletes_.clear();
        for (std::size_t index = 0; index < names.size(); ++index) {
            // The callbacks keep the name and not the index, since the index may mean another
            // schedule once the list changes.
            const std::string name = names[index];
            auto* remove = symbolButton(Symbol::Delete, context_.theme.textColor, kDeleteIcon,
                                        [this, name] { askToDelete(name); });
            // Numbered by place in the master's list, as ScheduleView numbers it: index 0 reads 1.
            // A deletion therefore renumbers the schedules after it.
            auto* row = new ItemDialogButton(
                {.icon = new AssetImage(ImagesList::Clock, QSize(kSwlDialogIcon, kSwlDialogIcon)),
                 .text = QStringLiteral("برنامه ") + QString::number(index + 1),
                 .trailing = remove,
                 .onPressed =
                     [lights = lights_.all, name] {
                         // The press only sends the request; the schedule view reads the master's
                         // schedule at a later redraw.
                         for (const auto& light : lights)
                             light->getSchedule(name);
                     }},
                context_.theme);
            rows_.push_back(row);
            entries_.push_back(row->button());
            deletes_.push_back(remove);
            column_->addWidget(row);
        }
    }

private:
    void compose() {
        // Copied so that saving does not depend on this list still being there.
        const auto lights = lights_.all;
        openScheduleEditor(this,
                           {.item = lights_.master,
                            .schedule = std::make_shared<Schedule>(lights_.master->newSchedule()),
                            .step = ScheduleStep::One,
                            .onSave =
                                [lights](const Schedule& schedule) {
                                    for (const auto& light : lights)
                                        light->saveSchedule(schedule);
                                },
                            .theme = context_.theme,
                            .language = context_.language});
    }

    void askToDelete(const std::string& name) {
        // The lights and the name are both copied into the answer's callback. The name refers to
        // the one held by a delete button's callback, and a refresh may remove that button while
        // the question is open.
        const auto lights = lights_.all;
        DialogRoute::open(this, new ConfirmationDialog(
                                    QStringLiteral("آیا از حذف برنامه اطمینان دارید؟"),
                                    [lights, name](bool confirmed) {
                                        // Any answer but a confirmation leaves the lights alone.
                                        if (!confirmed) return;
                                        for (const auto& light : lights)
                                            light->deleteSchedule(name);
                                    },
                                    AppLocalizations(context_.language), context_.theme));
    }

    SwlDialog::Lights lights_;
    ItemDialogContext context_;
    QVBoxLayout* column_;
    QAbstractButton* add_ = nullptr;
    std::vector<std::string> shown_;
    std::vector<QWidget*> rows_;
    std::vector<QAbstractButton*> entries_;
    std::vector<QAbstractButton*> deletes_;
};

// Carries the widgets from makeControls to the private constructor. They exist before the dialog
// does, so they cannot go straight into its members.
struct SwlDialog::Controls {
    QStackedWidget* main;
    QAbstractButton* tile;
    SwlView* picture;
    ScheduleView* schedule;
    QList<ItemDialogPage*> pages;
    std::vector<ItemRow*> rows;
    ProgramList* programs;
    std::optional<int> programsPage;
};

// The lights are passed on by copy and not moved, because makeControls reads them in the same
// argument list and the order of evaluation there is not fixed.
SwlDialog::SwlDialog(Lights lights, const ItemDialogContext& context)
    : SwlDialog(lights, context, makeControls(lights, context)) {}

SwlDialog::Controls SwlDialog::makeControls(const Lights& lights,
                                            const ItemDialogContext& context) {
    const auto master = lights.master;
    const auto all = lights.all;
    auto* picture = new SwlView(*master);
    auto* tile = new TappableView(picture);
    tile->setFixedSize(kTileBox, kTileBox);
    // Every light follows the master the other way, whatever its own state.
    QObject::connect(tile, &QAbstractButton::clicked, tile, [lights] { lights.switchByMaster(); });
    auto* tileBox = new QWidget;
    auto* centred = new QVBoxLayout(tileBox);
    centred->addWidget(tile, 0, Qt::AlignCenter);
    auto* schedule = new ScheduleView(all, master, context.theme);
    // The order matters: pageChanged picks the picture as index 0 and the schedule as index 1.
    auto* main = new QStackedWidget;
    main->addWidget(tileBox);
    main->addWidget(schedule);

    Controls controls{main, tile, picture, schedule, {}, {}, nullptr, std::nullopt};
    // The cast in sensorOf holds because the items and the master all come from a set of Swl.
    const LinkedOutputs outputs{.items = {all.begin(), all.end()},
                                .master = master,
                                .sensorOf = [](const OnOffItem& output) -> const Sensor& {
                                    return static_cast<const Swl&>(output).sensor;
                                },
                                .linkFollowsMaster = true,
                                .chosenByRegion = true};
    // Either page may be null and is then left out. Both calls add to the same rows, which keeps
    // them in page order for redraw.
    if (auto* page = makeSensorPage(outputs, {}, context, controls.rows)) controls.pages << page;
    if (auto* page = makeKeyPage(outputs, context, controls.rows)) controls.pages << page;
    if (master->hasSchedule && all.size() == 1) {
        // Taken before the page is added, so the count so far is its index: 2 after both the
        // sensor and key pages, 0 if neither was made.
        controls.programsPage = int(controls.pages.size());
        controls.programs = new ProgramList(lights, context);
        controls.pages << new ItemDialogPage(
            textIn(context.language, "برنامه ها", "Programs", "البرامج"), {controls.programs},
            context.theme);
    }
    return controls;
}

// The base is initialised first, so it reads lights.master and lights.group before the lights are
// moved into lights_.
SwlDialog::SwlDialog(Lights lights, const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = lights.master,
                    .group = lights.group,
                    .mainControl = controls.main,
                    .pages = controls.pages,
                    .onPageChanged = [this](int page) { pageChanged(page); }},
                   context),
      lights_(std::move(lights)), main_(controls.main), tile_(controls.tile),
      picture_(controls.picture), schedule_(controls.schedule), rows_(std::move(controls.rows)),
      programs_(controls.programs), programsPage_(controls.programsPage) {
    follow(lights_.all);
    // The first page may itself be the programs.
    pageChanged(0);
    redraw();
}

// Null without the programs page, which a group of lights does not get.
QAbstractButton* SwlDialog::addProgram() const {
    return programs_ ? programs_->add() : nullptr;
}

std::vector<QAbstractButton*> SwlDialog::programs() const {
    return programs_ ? programs_->entries() : std::vector<QAbstractButton*>();
}

QAbstractButton* SwlDialog::deleteProgram(std::size_t index) const {
    // With the page present, an index past the last schedule throws std::out_of_range.
    return programs_ ? programs_->deletes().at(index) : nullptr;
}

bool SwlDialog::showsSchedule() const {
    return main_->currentWidget() == schedule_;
}

void SwlDialog::pageChanged(int page) {
    // Without a programs page the optional is empty and the picture stays for each page.
    main_->setCurrentIndex(programsPage_ && page == *programsPage_ ? 1 : 0);
    redraw();
}

void SwlDialog::redraw() {
    picture_->update();
    for (ItemRow* row : rows_)
        row->refresh();
    if (programs_) programs_->refresh();
    // A hidden schedule view is not rebuilt. It catches up when its page opens, since pageChanged
    // switches the stack before it calls redraw.
    if (showsSchedule()) schedule_->refresh();
}

} // namespace halvoro

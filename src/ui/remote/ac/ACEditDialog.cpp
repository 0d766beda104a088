/*
 * Lets the user change the name and region of one shared `URRemote`, editing the object itself
 * rather than a copy. The name and region buttons each open a child dialog; its callback writes
 * the new value into `remote_` and calls `redraw()`, which reads the title, button texts and done
 * button's state afresh from the remote and the building. `save()` hands the remote to
 * `remoteLists` and closes the dialog. `mayChangeRemotes()` is asked both in `redraw()`, for the
 * button, and in `save()`, for the act itself.
 */
#include "ui/remote/ac/ACEditDialog.h"

#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/services/building/RemoteListSync.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

constexpr qreal kAcEditWidth = 300;
constexpr qreal kAcEditHeight = 500;
constexpr int kAcEditNameHeight = 70;
// Given both to `toolIcon` and to `setIconSize`, so the picture is drawn at the size it is shown.
constexpr int kAcEditDoneSide = 30;

// The word, a space and the remote's name: "Edit Bedroom" for a remote named Bedroom. The frame's
// first title and `redraw()` both use it, so a rename keeps the same form.
QString acEditTitle(Language language, const URRemote& remote) {
    return textIn(language, "ویرایش", "Edit", "Edit") + QLatin1Char(' ') +
           QString::fromStdString(remote.name);
}

// Serves as the card's label, as the button's text when no region is found and as the picker's
// title.
QString selectRegionText(Language language) {
    return textIn(language, "انتخاب ناحیه", "Select Region", "Select Region");
}

// The button is made without a parent; it reaches the dialog through the frame's left bar.
QToolButton* acEditDoneButton(const QColor& colour) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(ToolIcons::done, colour, kAcEditDoneSide));
    button->setIconSize(QSize(kAcEditDoneSide, kAcEditDoneSide));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(QStringLiteral("done"));
    return button;
}

BaseDialogStructure::Options acEditFrame(const RemoteScreens& screens, const URRemote& remote,
                                         QToolButton* done) {
    BaseDialogStructure::Options options;
    options.title = acEditTitle(screens.context.language, remote);
    options.leftBar << withTrailingGap(done);
    return options;
}

} // namespace

// The done button has to exist before the base class is built, because the frame options carry it,
// and a member such as `done_` is not yet set at that point. Making it here gives one pointer that
// goes both to the frame and to `done_`.
ACEditDialog::ACEditDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                           std::shared_ptr<URRemote> remote)
    : ACEditDialog(screens, std::move(building), std::move(remote),
                   acEditDoneButton(screens.context.theme.textColor)) {}

// `*remote` is read for the base class before `remote` is moved into its member, as a base is
// initialised before the members. Neither pointer may be null; `openAcEdit` checks them. `screens`
// is kept as a reference, so it must outlive the dialog.
ACEditDialog::ACEditDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                           std::shared_ptr<URRemote> remote, QToolButton* done)
    : BaseDialogStructure(new QWidget, acEditFrame(screens, *remote, done), screens.context.theme),
      screens_(screens), building_(std::move(building)), remote_(std::move(remote)), done_(done) {
    const ThemeColors& theme = screens_.context.theme;
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(12);

    auto* name = new QPushButton;
    name->setFixedHeight(kAcEditNameHeight);
    name->setCursor(Qt::PointingHandCursor);
    theme.simpleButtonStyle.applyTo(*name);
    nameButton_ = name;
    column->addWidget(name);

    auto* card = roundedPanel(theme.dark ? QColor(0x30, 0x30, 0x30) : QColor(0xEE, 0xEE, 0xEE), 10);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(12, 8, 12, 8);
    regionLabel_ = new QLabel(selectRegionText(screens_.context.language) + QStringLiteral(" : "));
    regionLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    cardRow->addWidget(regionLabel_);
    auto* region = new QPushButton;
    region->setCursor(Qt::PointingHandCursor);
    theme.simpleButtonStyle.applyTo(*region);
    regionButton_ = region;
    // The stretch factor gives the button the width that the label leaves over.
    cardRow->addWidget(region, 1);
    column->addWidget(card);
    // Takes up the spare height, so that the name and the card stay at the top.
    column->addStretch(1);

    connect(done_, &QToolButton::clicked, this, &ACEditDialog::save);
    connect(nameButton_, &QAbstractButton::clicked, this, &ACEditDialog::rename);
    connect(regionButton_, &QAbstractButton::clicked, this, &ACEditDialog::pickRegion);
    // The list's version may become known while the dialog is open.
    connect(&building_->remotes, &BuildingRemotes::listChanged, this, &ACEditDialog::redraw);
    // The name and region buttons have no text until now. This has to follow their creation, since
    // `redraw()` uses both without a null check.
    redraw();
}

// Each side is limited on its own: an area of 280 by 800 gives a size of 280 by 500.
QRect ACEditDialog::placement(QSize area) const {
    return placed(area, QSizeF(std::min<qreal>(area.width(), kAcEditWidth),
                               std::min<qreal>(area.height(), kAcEditHeight)));
}

void ACEditDialog::redraw() {
    const Language language = screens_.context.language;
    // The title is set again here because it contains the name, which `rename()` may have changed.
    // A header without a title is passed over.
    if (header()->title()) header()->title()->setText(acEditTitle(language, *remote_));
    nameButton_->setText(textIn(language, "نام", "name", "name") + QStringLiteral(" : ") +
                         QString::fromStdString(remote_->name));
    // The remote holds only the region's id, so the name is looked up at each redraw.
    const auto region = building_->findRegion(remote_->regionId);
    // A region that has gone shows the choice to make instead of a name.
    regionButton_->setText(region ? QString::fromStdString(region->name)
                                  : selectRegionText(language));
    done_->setEnabled(mayChangeRemotes(screens_, *building_));
}

void ACEditDialog::rename() {
    const Language language = screens_.context.language;
    // The callback may run after this dialog is gone. The guarded pointer is null by then, where a
    // captured `this` would dangle.
    QPointer<ACEditDialog> self(this);
    DialogRoute::open(
        this, new RenameDialog({.text = QString::fromStdString(remote_->name),
                                .title = textIn(language, "تغییر نام", "Rename", "Rename"),
                                .minLength = 0,
                                .onSubmit =
                                    [self](const QString& text) {
                                        if (!self) return;
                                        // Goes straight into the shared remote, so its other
                                        // holders see the new name before `save()` runs.
                                        self->remote_->name = text.toStdString();
                                        self->redraw();
                                    },
                                .textDirection = language == Language::English ? Qt::LeftToRight
                                                                               : Qt::RightToLeft},
                               screens_.context.snackbar, screens_.context.theme));
}

// Offers the regions that the building has when the picker is opened. As in `rename()`, the
// callback holds a guarded pointer and does nothing once the dialog has been destroyed.
void ACEditDialog::pickRegion() {
    QPointer<ACEditDialog> self(this);
    openDialog(this,
               new PickerDialog<std::shared_ptr<Region>>(
                   selectRegionText(screens_.context.language), building_->regions,
                   [](const std::shared_ptr<Region>& region) {
                       return QString::fromStdString(region->name);
                   },
                   [self](const std::shared_ptr<Region>& region) {
                       if (!self) return;
                       // The id is stored, not the region, which lets `redraw()` notice a region
                       // that no longer exists.
                       self->remote_->regionId = region->id;
                       self->redraw();
                   }),
               screens_.context.theme);
}

void ACEditDialog::save() {
    // The done button is only as up to date as the last `redraw()`, so the permission is asked
    // again at the moment of saving. Without it the dialog stays open and nothing is stored.
    if (!mayChangeRemotes(screens_, *building_)) return;
    screens_.remoteLists.saveRemote(*building_, remote_);
    DialogRoute::closeEnclosing(this);
}

// Opens nothing when the building or the remote is null; the constructor relies on this, as it
// dereferences both.
void openAcEdit(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                const std::shared_ptr<URRemote>& remote, QWidget* from) {
    if (!building || !remote) return;
    DialogRoute::open(from, new ACEditDialog(screens, building, remote));
}

} // namespace halvoro

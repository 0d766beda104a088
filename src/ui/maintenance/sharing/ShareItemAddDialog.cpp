/*
 * Walks the user through adding shared items in three steps: enter a code, look over the received
 * items, then enter a confirmation code. The sharing controller holds the step, both codes, the
 * received items and the busy flag; the add dialog writes typed text into it, passes presses on to
 * it and redraws when it reports a change. Each received item has an edit button that opens a
 * second dialog for its name and region, and that dialog writes back to the controller only on
 * confirm. When the controller reports the items saved, the add dialog closes.
 */
#include "ui/maintenance/sharing/ShareItemAddDialog.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "ui/entry/CodeBoxes.h"
#include "ui/maintenance/sharing/SharingWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// The number of boxes for the confirmation code.
constexpr int kShareConfirmationDigits = 5;

// A text field on the theme's field colour.
QLineEdit* shareWizardField(const ThemeColors& theme) {
    // Made without a parent; it gets its owner when the calling dialog adds it to its layout.
    auto* field = new QLineEdit;
    field->setMinimumHeight(44);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; "
                                        "border-radius: 8px; padding: 0 10px; font-size: 16px; }")
                             .arg(cssColor(theme.fieldBackground), cssColor(theme.textColor)));
    return field;
}

// The words say what the next press does: check the code, go on, then add the items. The empty
// text at the end is reached only by a value outside the three steps.
QString shareWizardStepLabel(AddSharedItemStep step) {
    switch (step) {
    case AddSharedItemStep::step1:
        return QStringLiteral("بررسی");
    case AddSharedItemStep::step2:
        return QStringLiteral("ادامه");
    case AddSharedItemStep::step3:
        return QStringLiteral("افزودن");
    }
    return {};
}

} // namespace

// --- ShareItemAddDialog

ShareItemAddDialog::ShareItemAddDialog(std::shared_ptr<Building> building,
                                       SharingScreensParts parts)
    : building_(std::move(building)), parts_(parts) {
    const ThemeColors& theme = parts_.theme;
    ItemShareController& sharing = parts_.sharing;

    code_ = shareWizardField(theme);
    code_->setObjectName(QStringLiteral("shareCode"));
    code_->setPlaceholderText(QStringLiteral("کد اشتراک"));
    // textEdited fires for the user's typing but not for setText, so the setText in redraw cannot
    // come back here and start a loop.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
        parts_.sharing.codeController = text.toStdString();
        redraw();
    });
    paste_ = symbolButton(Symbol::ContentPaste, theme.textColor, 24, [this] {
        // No text on the clipboard empties the field.
        const QString text = QGuiApplication::clipboard()->text();
        // setText does not fire textEdited, so the controller has to be given the pasted text by
        // hand. Without that, the redraw below would put the old code back.
        code_->setText(text);
        parts_.sharing.codeController = text.toStdString();
        redraw();
    });
    paste_->setObjectName(QStringLiteral("paste"));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_, 1);
    codeRow->addWidget(paste_);

    QWidget* card = roundedPanel(theme.flowMenuColor, 10);
    entries_ = new QVBoxLayout(card);
    entries_->setContentsMargins(0, 4, 0, 4);
    // Starts in the state the controller is already in: closed at step1, open at step2 and step3.
    // The confirmation section below starts open at step3 alone.
    review_ = new ExpandableSection(card, sharing.step != AddSharedItemStep::step1);

    auto* confirmation = new QWidget;
    auto* confirmationColumn = new QVBoxLayout(confirmation);
    confirmationColumn->setContentsMargins(0, 8, 0, 8);
    QLabel* ask = sharingLabel(
        QStringLiteral("کد تایید ارسال شده به مدیر ساختمان مبدا را وارد کنید"), theme, 15);
    ask->setAlignment(Qt::AlignCenter);
    confirmationColumn->addWidget(ask);
    // As wide as the dialog's content allows.
    confirmCode_ = new CodeBoxes(kShareConfirmationDigits, 380);
    confirmCode_->setStyleSheet(QStringLiteral("QLineEdit { font-size: 22px; }"));
    confirmationColumn->addWidget(confirmCode_, 0, Qt::AlignHCenter);
    // Only stores the digits. No redraw is needed, as nothing else in the dialog depends on them.
    connect(confirmCode_, &CodeBoxes::textEdited, this, [this](const QString& text) {
        parts_.sharing.confirmCodeController = text.toStdString();
    });
    confirmation_ = new ExpandableSection(confirmation, sharing.step == AddSharedItemStep::step3);

    step_ = new QPushButton;
    step_->setObjectName(QStringLiteral("step"));
    step_->setCursor(Qt::PointingHandCursor);
    step_->setMinimumHeight(44);
    step_->setStyleSheet(QStringLiteral("QPushButton { font-size: 16px; }"));
    theme.accentButtonStyle.applyTo(*step_);
    spinner_ = new CircularProgress(22, Qt::white);
    // The spinner sits inside the button, and redraw shows either it or the words, never both.
    auto* inside = new QHBoxLayout(step_);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(spinner_, 0, Qt::AlignCenter);
    // One button serves all three steps; the controller picks the action from its own step, so the
    // dialog does not branch here.
    connect(step_, &QPushButton::clicked, this, [this] { parts_.sharing.pressStep(*building_); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 10);
    column->setSpacing(10);
    column->addLayout(codeRow);
    column->addWidget(review_);
    column->addWidget(confirmation_);
    column->addWidget(step_);

    // The controller is not owned by the dialog. With `this` as the receiver, both connections end
    // when the dialog is deleted.
    connect(&sharing, &ChangeNotifier::changed, this, &ShareItemAddDialog::redraw);
    connect(&sharing, &ItemShareController::saved, this,
            [this] { DialogRoute::closeEnclosing(this); });
    // Nothing has been reported by the controller yet, so the first state has to be drawn by hand,
    // once every widget exists.
    redraw();
}

ShareItemAddDialog* ShareItemAddDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                             SharingScreensParts parts) {
    auto* dialog = new ShareItemAddDialog(std::move(building), parts);
    // onClose runs after this function has returned, so it captures a pointer to the controller
    // itself and not the local `parts`. The reset is needed because the controller outlives the
    // dialog and would otherwise carry this round's state into the next opening.
    ItemShareController* sharing = &parts.sharing;
    DialogRoute::open(
        from, new AutoHeightDialog(dialog, QStringLiteral("افزودن آیتم به اشتراک گذاشته شده"), 400,
                                   {.onClose = [sharing] { sharing->reset(); }}, parts.theme));
    return dialog;
}

// `index` counts the rows drawn, not the entries received: with an entry that has no item between
// two that have one, index 1 is the third entry. Out of range gives null. The button lives only
// until the next redraw.
QAbstractButton* ShareItemAddDialog::editButton(int index) const {
    return index >= 0 && index < edits_.size() ? edits_[index] : nullptr;
}

// Copies the controller's state into the widgets and changes nothing in the controller, so it may
// be called at any time and any number of times.
void ShareItemAddDialog::redraw() {
    const ItemShareController& sharing = parts_.sharing;
    const bool first = sharing.step == AddSharedItemStep::step1;
    const bool last = sharing.step == AddSharedItemStep::step3;
    const QString code = QString::fromStdString(sharing.codeController);
    // Set only when different: setText moves the cursor to the end, which would disturb typing in
    // the middle of the code, as each edit leads here.
    if (code_->text() != code) code_->setText(code);
    // The code can be changed only at the first step; afterwards the items shown belong to it.
    code_->setEnabled(first);
    paste_->setEnabled(first);
    // The rows are rebuilt before the section is told to open, so it opens over the current items.
    drawEntries();
    review_->setExpand(!first);
    confirmation_->setExpand(last);
    confirmCode_->setText(QString::fromStdString(sharing.confirmCodeController));
    confirmCode_->setEnabled(last && !sharing.busy);
    step_->setEnabled(!sharing.busy);
    step_->setText(sharing.busy ? QString() : shareWizardStepLabel(sharing.step));
    spinner_->setVisible(sharing.busy);
    // Comes last, so a listener finds every widget already up to date.
    Q_EMIT redrawn();
}

void ShareItemAddDialog::drawEntries() {
    // The rows are deleted at once, not later, so a row's own button must not cause a redraw from
    // within its click.
    while (QLayoutItem* row = entries_->takeAt(0)) {
        delete row->widget();
        delete row;
    }
    // The pointers went stale with the rows deleted above.
    edits_.clear();
    const ThemeColors& theme = parts_.theme;
    // Loops over a copy that lasts until the loop ends. Before anything is received it is empty,
    // and the card has no rows.
    for (const SharedEntry& entry :
         parts_.sharing.receivedItems.value_or(std::vector<SharedEntry>())) {
        if (!entry.item) continue;
        const auto region = building_->findRegion(entry.regionId);
        // The entry is captured by value because the copy being looped over is gone by the time
        // the button is pressed.
        QToolButton* edit = symbolButton(Symbol::Edit, theme.textColor, 24, [this, entry] {
            ShareItemEditItemDialog::open(this, entry, building_, parts_);
        });
        // The title is the item's name as received: an edited name is only sent.
        entries_->addWidget(
            sharingRow(nullptr, QString::fromStdString(entry.item->name()),
                       region ? QString::fromStdString(region->name) : QStringLiteral("بدون ناحیه"),
                       edit, theme));
        edits_.push_back(edit);
    }
    // The card's height changed with its rows.
    review_->updateGeometry();
}

// --- ShareItemEditItemDialog

ShareItemEditItemDialog::ShareItemEditItemDialog(SharedEntry entry,
                                                 std::shared_ptr<Building> building,
                                                 SharingScreensParts parts)
    : entry_(std::move(entry)), building_(std::move(building)), parts_(parts),
      name_(shareWizardField(parts_.theme)), regionButton_(new QPushButton),
      applyToAll_(new QCheckBox(QStringLiteral("اعمال ناحیه به همه آیتم ها"))),
      confirm_(new QPushButton(QStringLiteral("تایید"))) {
    const ThemeColors& theme = parts_.theme;
    name_->setObjectName(QStringLiteral("name"));
    // The item must not be null here or in the confirm handler; drawEntries keeps to this by
    // giving no edit button to an entry without one.
    name_->setText(QString::fromStdString(entry_.item->name()));

    regionButton_->setObjectName(QStringLiteral("region"));
    regionButton_->setCursor(Qt::PointingHandCursor);
    theme.simpleButtonStyle.applyTo(*regionButton_);
    // The picker offers the regions of the building that receives the items. Its choice comes back
    // through a QPointer, as this dialog may have been closed in the meantime.
    connect(regionButton_, &QPushButton::clicked, this, [this] {
        QPointer<ShareItemEditItemDialog> self(this);
        openDialog(this,
                   new PickerDialog<std::shared_ptr<Region>>(
                       QStringLiteral("انتخاب ناحیه"), building_->regions,
                       [](const std::shared_ptr<Region>& region) {
                           return region ? QString::fromStdString(region->name) : QString();
                       },
                       [self](const std::shared_ptr<Region>& region) {
                           if (self) self->selectRegion(region);
                       }),
                   parts_.theme);
    });
    // Sets the starting choice and the button's words in one go. When the building has no such
    // region, the dialog starts with none selected.
    selectRegion(building_->findRegion(entry_.regionId));

    // The box comes first and the line reads from the right, in every language.
    applyToAll_->setObjectName(QStringLiteral("applyToAll"));
    applyToAll_->setLayoutDirection(Qt::RightToLeft);

    confirm_->setObjectName(QStringLiteral("confirm"));
    confirm_->setCursor(Qt::PointingHandCursor);
    theme.accentButtonStyle.applyTo(*confirm_);
    // The one place where the edits leave the dialog; closing it in another way drops them. A null
    // region pointer stands for no region selected. The widgets are read before the close, which
    // may take them away.
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        parts_.sharing.editItem(*entry_.item, name_->text().toStdString(), selectedRegion_.get(),
                                applyToAll_->isChecked());
        DialogRoute::closeEnclosing(this);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 10);
    column->setSpacing(10);
    column->addWidget(sharingLabel(QStringLiteral("نام"), theme, 14));
    column->addWidget(name_);
    column->addWidget(regionButton_);
    column->addWidget(applyToAll_);
    column->addWidget(confirm_);
}

// Returns the content, not the frame around it, which is why closing goes through closeEnclosing.
// Unlike the add dialog it has no onClose, as it leaves nothing in the controller to undo.
ShareItemEditItemDialog* ShareItemEditItemDialog::open(QWidget* from, SharedEntry entry,
                                                       std::shared_ptr<Building> building,
                                                       SharingScreensParts parts) {
    auto* dialog = new ShareItemEditItemDialog(std::move(entry), std::move(building), parts);
    DialogRoute::open(
        from, new AutoHeightDialog(dialog, QStringLiteral("ویرایش آیتم"), 360, {}, parts.theme));
    return dialog;
}

// Keeps the choice and its label together, so change the region only through here. The label reads
// the member because `region` is empty after the move; null gives the words for no region
// selected.
void ShareItemEditItemDialog::selectRegion(std::shared_ptr<Region> region) {
    selectedRegion_ = std::move(region);
    regionButton_->setText(selectedRegion_ ? QStringLiteral("ناحیه : ") +
                                                 QString::fromStdString(selectedRegion_->name)
                                           : QStringLiteral("ناحیه انتخاب نشده"));
}

} // namespace halvoro

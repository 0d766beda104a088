/*
 * Lists the stored backups of one building folder and starts making, reviewing or deleting one.
 * The kind supplies what differs between backups: the folder, the two dialogs and the cipher.
 * Loading and deleting set the busy flag and redraw, and the server's answer replaces the file
 * names and redraws again, so the rows are built from those two members alone. Server answers and
 * dialog callbacks hold a guarded pointer, since the manager may be closed before they run. A
 * complete restore closes the manager and then tells its opener.
 */
#include "ui/maintenance/backups/BackupManagerDialog.h"

#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/Clock.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/LayoutButton.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

constexpr qreal kManagerWidth = 420;
// The "saved" notice follows the new list by a second.
constexpr std::int64_t kSavedNoticeMs = 1000;

// Knows two messages: a fault other than notDownloaded reads as an unreadable file. The caller
// therefore has to rule out BackupFault::none first.
QString backupFaultText(BackupFault fault, Language language) {
    return fault == BackupFault::notDownloaded
               ? textIn(language, "نسخه پشتیبان دریافت نشد؛ چیزی تغییر نکرد",
                        "The backup could not be downloaded; nothing was changed",
                        "تعذر تنزيل النسخة الاحتياطية؛ لم يتغير شيء")
               : textIn(language, "نسخه پشتیبان خوانا نیست؛ چیزی تغییر نکرد",
                        "The backup cannot be read; nothing was changed",
                        "لا يمكن قراءة النسخة الاحتياطية؛ لم يتغير شيء");
}

} // namespace

BackupManagerDialog::BackupManagerDialog(const BackupScreens& screens,
                                         std::shared_ptr<Building> building, BackupManagerKind kind,
                                         std::function<void()> onRestored)
    : screens_(screens), building_(std::move(building)), kind_(std::move(kind)),
      onRestored_(std::move(onRestored)), store_(screens.server) {
    const ThemeColors& theme = screens_.theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(10);
    const User* user = screens_.auth.user.get();
    // The user may be null, so it is tested before the building is asked. Without the toggle
    // environment_ keeps its initial value, User.
    if (kind_.environments && user && building_->isEmployee(user)) {
        auto* toggle = new QHBoxLayout;
        toggle->addStretch(1);
        const char* labels[] = {"محیط کاربر", "محیط کارمند"};
        for (int index = 0; index < 2; ++index) {
            auto* button = new QPushButton(QString::fromUtf8(labels[index]));
            // A click flips a checkable button by itself, so clicking the chosen one would leave
            // neither checked. The redraw that follows the click sets both from environment_
            // again.
            button->setCheckable(true);
            button->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; border: 1px solid %2; padding: 6px 12px; }"
                               "QPushButton:checked { background: %2; color: white; }")
                    .arg(theme.textColor.name(), theme.accent.name()));
            const auto chosen =
                index == 0 ? BackupRestoreEmployeeMode::User : BackupRestoreEmployeeMode::Employee;
            connect(button, &QPushButton::clicked, this,
                    [this, chosen] { chooseEnvironment(chosen); });
            toggle->addWidget(button);
            // The position in this list is compared with the enum's number in redraw, so the
            // buttons have to be added in the enum's order.
            environments_.push_back(button);
        }
        toggle->addStretch(1);
        column->addLayout(toggle);
    }
    auto* create = new IconTextButton(symbolIcon(Symbol::Backup, theme.textColor, 22),
                                      QString::fromUtf8(backup_texts::kCreate));
    create->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; "
                                         "border-radius: 8px; padding: 10px; }")
                              .arg(theme.textColor.name(), theme.outline.name()));
    connect(create, &QPushButton::clicked, this, [this] { this->create(); });
    create_ = create;
    column->addWidget(create);
    list_ = new QVBoxLayout;
    list_->setSpacing(4);
    column->addLayout(list_);
    // Runs after list_ exists, since loadData redraws into it at once. The manager has no frame
    // yet, so that first redraw leaves the geometry alone.
    loadData();
}

// The frame takes the manager as its content, and redraw finds it again through parentWidget().
void BackupManagerDialog::openOver(QWidget* from) {
    DialogRoute::open(from,
                      new AutoHeightDialog(this, kind_.title, kManagerWidth, {}, screens_.theme));
}

// The environment changes before the reload, because folder() reads it when the request is made.
void BackupManagerDialog::chooseEnvironment(BackupRestoreEmployeeMode environment) {
    environment_ = environment;
    loadData();
}

// Shows the spinner first and asks afterwards. files_ keeps the former names until an answer
// replaces them, and create() counts those meanwhile.
void BackupManagerDialog::loadData() {
    busy_ = true;
    redraw();
    // Numbers the request so that a slow answer cannot overwrite a newer one. If the user's folder
    // is request 1 and a switch to the employees' makes request 2, the answer to 1 finds listing_
    // at 2 and is dropped.
    const int listing = ++listing_;
    QPointer<BackupManagerDialog> self(this);
    store_.list(building_->id, folder(), [self, listing](BuildingFileStore::Listing answer) {
        if (!self || listing != self->listing_) return;
        switch (answer.outcome) {
        // A list that cannot be read is shown as an empty one, with the hint that no backup was
        // found.
        case BuildingFileStore::Listing::Outcome::unreadable:
            self->files_.clear();
            self->busy_ = false;
            break;
        case BuildingFileStore::Listing::Outcome::listed:
            self->files_ = std::move(answer.files);
            self->busy_ = false;
            break;
        case BuildingFileStore::Listing::Outcome::refused:
            // The server said no without saying why: the list stays as it was, still waiting.
            break;
        }
        self->redraw();
    });
}

// Rebuilds the list area from scratch: the spinner while busy, the hint when there are no files,
// else a heading and the rows. At the end it refits the frame to the new height.
void BackupManagerDialog::redraw() {
    const ThemeColors& theme = screens_.theme;
    for (std::size_t index = 0; index < environments_.size(); ++index)
        environments_[index]->setChecked(int(index) == int(environment_));
    // takeAt hands over the layout item but not its widget, so both are released here. deleteLater
    // keeps a widget alive until the event loop is back, in case one of its signals is still being
    // handled.
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // The widgets these pointers name are about to be deleted, so both lists are emptied before
    // new rows are added.
    rows_.clear();
    deletes_.clear();
    if (busy_) {
        auto* holder = new QWidget;
        auto* centred = new QHBoxLayout(holder);
        centred->addStretch(1);
        centred->addWidget(new CircularProgress(28, theme.accent));
        centred->addStretch(1);
        list_->addWidget(holder);
    } else if (files_.empty()) {
        list_->addWidget(emptyListHint(QString::fromUtf8(backup_texts::kNoneFound), theme));
    } else {
        auto* heading = new QLabel(QString::fromUtf8(backup_texts::kAvailable));
        // The Persian texts start where the dialog's lines do, in an English dialog too.
        heading->setAlignment(lineStart(*heading));
        heading->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(theme.textColor.name()));
        list_->addWidget(heading);
        // Read once, so the labels of one list are all worked out against the same moment.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(screens_.clock.nowMs());
        for (const std::string& name : files_) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* open = new LayoutButton;
            open->setFlat(true);
            auto* inside = new QHBoxLayout(open);
            inside->addWidget(new SymbolView(Symbol::Archive, theme.textColor, 22));
            auto* label = new QLabel(QString::fromStdString(backupFileLabel(name, now)));
            label->setAlignment(lineStart(*label));
            label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
            inside->addWidget(label, 1);
            // The name is copied into the handler, as files_ may be replaced while the row still
            // exists.
            connect(open, &QPushButton::clicked, this, [this, name] { downloadBackup(name); });
            auto* remove = symbolButton(Symbol::Delete, theme.errorText, 22, {});
            // Nothing is deleted until the user confirms. The manager can go while the question is
            // open, so the answer checks that it still exists.
            connect(remove, &QToolButton::clicked, this, [this, name] {
                QPointer<BackupManagerDialog> self(this);
                DialogRoute::open(this, new ConfirmationDialog(
                                            QString::fromUtf8(backup_texts::kAskDelete),
                                            [self, name](bool confirmed) {
                                                if (confirmed && self) self->deleteBackup(name);
                                            },
                                            AppLocalizations(screens_.language), screens_.theme));
            });
            line->addWidget(open, 1);
            line->addWidget(remove);
            list_->addWidget(row);
            rows_.push_back(open);
            deletes_.push_back(remove);
        }
    }
    // Widgets added to a shown layout would show only once the event loop runs.
    for (int index = 0; index < list_->count(); ++index)
        if (QWidget* widget = list_->itemAt(index)->widget()) widget->setVisible(true);
    // The frame took the height of the content it first had.
    auto* frame = qobject_cast<AutoHeightDialog*>(parentWidget());
    // The frame is missing while the constructor runs, and without a parent of its own it has no
    // size to be placed in.
    if (frame && frame->parentWidget()) {
        // activate applies the pending layout changes now, before placement is asked for a
        // geometry.
        frame->layout()->activate();
        frame->setGeometry(frame->placement(frame->parentWidget()->size()));
    }
}

// Refuses at the limit, else opens the kind's dialog for the environment chosen now. Nothing is
// added to files_ here: a stored backup appears through the reload.
void BackupManagerDialog::create() {
    // Checked against the list last shown, also while a new one loads.
    if (files_.size() >= kMostBackups) {
        screens_.snackbar.displaySnackbar(backup_texts::kLimitTitle, backup_texts::kLimit);
        return;
    }
    QPointer<BackupManagerDialog> self(this);
    kind_.openMake(this, environment_, [self] {
        if (!self) return;
        self->loadData();
        // The notice may come after this manager, even the window, has gone.
        const QPointer<const Snackbar> snackbar(&self->screens_.snackbar);
        // The second is counted from the start of the reload, not from the arrival of its answer.
        // The timer holds the snackbar and not the manager, so closing the manager does not cancel
        // the notice.
        self->screens_.clock.singleShot(kSavedNoticeMs, [snackbar] {
            if (snackbar) snackbar->displaySnackbar({}, backup_texts::kSaved);
        });
    });
}

// Leaves busy_ alone, so the list stays usable during the download. Bytes that did not arrive go
// to readBackupFile as well, whose fault then picks the message.
void BackupManagerDialog::downloadBackup(const std::string& name) {
    QPointer<BackupManagerDialog> self(this);
    store_.download(building_->id, folder(), name, [self](std::optional<QByteArray> bytes) {
        if (!self) return;
        // The cipher is asked for when the file is here, not when the manager opens.
        // readBackupFile gets a pointer into this local, which therefore has to stay alive across
        // the call.
        const std::optional<Cipher> cipher =
            self->kind_.cipher ? self->kind_.cipher() : std::nullopt;
        BackupContent content = readBackupFile(bytes, cipher ? &*cipher : nullptr);
        // A fault ends here, before a review opens, so nothing has been restored at this point.
        if (content.fault != BackupFault::none) {
            const Language language = self->screens_.language;
            self->screens_.snackbar.displaySnackbar(
                textIn(language, "خطا", "Error", "خطأ").toStdString(),
                backupFaultText(content.fault, language).toStdString());
            return;
        }
        self->kind_.openReview(self, std::move(content.elements), [self](bool all) {
            // The review closes itself; then this manager goes and tells its opener.
            if (!self) return;
            // After a partial restore the manager closes too, but its opener is not told. The
            // function is copied because it runs when the manager may already be gone.
            const auto told = all ? self->onRestored_ : std::function<void()>();
            DialogRoute::closeThen(self, [told] {
                if (told) told();
            });
        });
    });
}

// Puts the spinner in place of the rows, so no other row can be opened or deleted while the server
// works.
void BackupManagerDialog::deleteBackup(const std::string& name) {
    busy_ = true;
    redraw();
    QPointer<BackupManagerDialog> self(this);
    store_.remove(building_->id, folder(), name, [self](BuildingFileStore::Deleted deleted) {
        if (!self) return;
        if (deleted.failed) {
            self->screens_.snackbar.displaySnackbar({}, backup_texts::kNotDeleted);
            return;
        }
        if (!deleted.unreadable) {
            // The answer to a deletion brings the folder's new list along, which saves a second
            // request.
            self->files_ = std::move(deleted.files);
            self->busy_ = false;
        }
        self->redraw();
        self->screens_.snackbar.displaySnackbar({}, backup_texts::kDeleted);
    });
}

} // namespace halvoro

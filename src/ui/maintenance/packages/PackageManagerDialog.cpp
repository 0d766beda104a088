/*
 * Shows one of two bodies, a uid lookup row or the found main board with its sub-board cards, and
 * rebuilds it from the draft after a change. Button presses change the draft or start a service
 * call; the call's callback stores the result in the draft, and redraw turns the draft back into
 * widgets. The draft, the typed uid and the loading flag therefore live in the dialog, while the
 * body's widgets are thrown away at each redraw. One loading flag covers both lookup and save, so
 * neither starts while the other waits. Sending hands the current package to a separate uploader
 * dialog.
 */
#include "ui/maintenance/packages/PackageManagerDialog.h"

#include "core/model/catalogue/Version.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/maintenance/packages/PackageDatabaseUploaderDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace halvoro {
namespace {

constexpr int kPackagePictureSide = 60;

// Green for a board the server confirmed.
const QColor kSavedCard{46, 125, 50};

// Skips empty slots and gives null when no version has the id, which the cards take as an unknown
// product. The pointer is borrowed from `versions`, so it must not be kept after that list is
// gone.
const Version* packageVersionWithId(const Versions& versions, std::int64_t id) {
    for (const auto& version : versions)
        if (version && version->id == id) return version.get();
    return nullptr;
}

// Gives -1 for a missing key and for a value that is not an integer: 12 gives 12, but "12" as text
// or 12.5 gives -1. The callers use the result only as an id to search for, so -1 normally ends as
// an unknown version, not as an error.
std::int64_t packageInteger(const Json& object, const char* key) {
    const Json* value = json::find(object, key);
    return value && value->is_number_integer() ? value->get<std::int64_t>() : -1;
}

} // namespace

// The two widgets are made here because the base class needs them as arguments, while the private
// constructor still needs the same pointers to fill them.
PackageManagerDialog::PackageManagerDialog(PackageScreensParts parts)
    : PackageManagerDialog(std::move(parts), new QWidget, new QWidget) {}

// The base is initialised before `parts_`, so the language and theme are read from `parts` while
// it is still whole; the move comes after. In the body only `parts_` may be used.
PackageManagerDialog::PackageManagerDialog(PackageScreensParts parts, QWidget* body, QWidget* bar)
    : BaseDialogStructure(body,
                          {.title = uiText(AppLocalizations(parts.language).packageManager()),
                           .leftBar = {bar},
                           .portraitSize = QSizeF(400, 600),
                           .landscapeSize = QSizeF(400, 600)},
                          parts.theme),
      parts_(std::move(parts)) {
    setObjectName(QStringLiteral("packageManagerDialog"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    // Persian in every language.
    send_ = new QPushButton(QStringLiteral("ارسال به دستگاه"));
    send_->setObjectName(QStringLiteral("sendToDevice"));
    connect(send_, &QPushButton::clicked, this, &PackageManagerDialog::sendToDevice);
    // As wide as its words: the bar would squeeze it.
    send_->setMinimumWidth(send_->fontMetrics().horizontalAdvance(send_->text()) + 32);
    barRow->addWidget(send_);
    save_ = new QPushButton(textIn(parts_.language, "ذخیره", "Save", "حفظ"));
    save_->setObjectName(QStringLiteral("save"));
    connect(save_, &QPushButton::clicked, this, &PackageManagerDialog::saveChanges);
    barRow->addWidget(save_);

    auto* inner = new QWidget;
    // Only this inner layout is emptied and refilled by redraw; the scroll area around it is built
    // once and stays.
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(12, 8, 12, 8);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(clearScrollArea(inner));
    // Has to come last: redraw uses `send_`, `save_` and `body_`, which have no value before the
    // lines above.
    redraw();
}

PackageManagerDialog* PackageManagerDialog::open(QWidget* from, PackageScreensParts parts) {
    auto* dialog = new PackageManagerDialog(std::move(parts));
    DialogRoute::open(from, dialog);
    return dialog;
}

void PackageManagerDialog::say(const QString& message) const {
    parts_.snackbar.displaySnackbar(std::string(), message.toStdString());
}

void PackageManagerDialog::setLoading(bool loading) {
    loading_ = loading;
    redraw();
}

// Asks the server about the typed uid, with the spaces around it dropped. The flag is raised
// before the call because the callback may run inside lookUp; raised afterwards, it would stay up
// with no answer left to lower it.
void PackageManagerDialog::checkMainDevice() {
    if (loading_) return;
    const std::string uid = typedUid_.trimmed().toStdString();
    QPointer<PackageManagerDialog> self(this);
    loading_ = true;
    parts_.service.lookUp(uid, [self](PackageOutcome outcome, std::optional<Json> reply) {
        // The answer may come after the dialog was closed and deleted; the QPointer is then null
        // and the reply is dropped.
        if (!self) return;
        self->loading_ = false;
        switch (outcome) {
        case PackageOutcome::cannotLead:
            self->say(QStringLiteral("دستگاه قابلیت گرفتن زیر مجموعه ندارد"));
            break;
        case PackageOutcome::notAllowed:
            self->say(packagesNotAllowedText(self->parts_.language));
            break;
        case PackageOutcome::noAnswer:
            // Said: the row would stand as before, as if the press had done nothing.
            self->say(textIn(self->parts_.language, "پاسخی از سرور دریافت نشد",
                             "The server did not answer", "لم يرد الخادم"));
            break;
        // The remaining outcomes change the draft only when a reply came with them. Whether the
        // body then switches to the package section is decided in redraw, from the draft.
        default:
            if (reply) self->draft_.applyDetails(*reply, self->parts_.service.versions());
            break;
        }
        self->redraw();
    });
    // Still loading means the answer is pending, so the row is redrawn locked and with its
    // spinner. If the callback has already run, it has redrawn too and this is skipped.
    if (loading_) redraw();
}

// Works on the draft alone, and the outcome is known at once, so there is no callback and no
// loading state. Only cannotJoin gets a message here; the body is redrawn whatever the outcome.
// Nothing reaches the server until saveChanges.
void PackageManagerDialog::addSubDevice(const QString& uid) {
    const PackageOutcome outcome =
        draft_.addSubBoard(uid.trimmed().toStdString(), parts_.service.versions());
    if (outcome == PackageOutcome::cannotJoin)
        say(QStringLiteral("این دستگاه قابلیت اضافه شدن به عنوان زیر مجموعه دستگاه فوق را ندارد"));
    redraw();
}

// Sends the draft to be saved, with the same guard, early flag and late redraw as checkMainDevice.
void PackageManagerDialog::saveChanges() {
    if (loading_) return;
    QPointer<PackageManagerDialog> self(this);
    loading_ = true;
    parts_.service.save(draft_, [self](PackageOutcome outcome, std::optional<Json> reply) {
        if (!self) return;
        self->loading_ = false;
        if (outcome == PackageOutcome::done && reply) {
            // Counted before applySaved, which may change the list. With 3 boards listed and 2
            // kept, the user is told that some were not saved and then that the changes were
            // saved; with 3 and 3, only the second message is shown.
            const std::size_t listed = self->draft_.reserved.size();
            // No count means the reply could not be applied. The outcome is then turned into
            // noAnswer, so the check below reports a failed save even though the service said
            // done.
            const std::optional<std::size_t> kept = self->draft_.applySaved(*reply);
            if (kept && *kept != listed)
                self->say(QStringLiteral("برخی از دستگاه های شما ذخیره نشدند"));
            if (kept)
                self->say(QStringLiteral("تغییرات با موفقیت ذخیره شد"));
            else
                outcome = PackageOutcome::noAnswer;
        }
        // Said: Save staying would be all that tells a failed save from a slow one.
        if (outcome != PackageOutcome::done)
            self->say(textIn(self->parts_.language, "تغییرات ذخیره نشد",
                             "The changes were not saved", "لم تحفظ التغييرات"));
        self->redraw();
    });
    if (loading_) redraw();
}

// The main board is dereferenced below, so maySend must be true only when there is one. The
// uploader takes the board and the list by value: later edits here do not change a package already
// being sent.
void PackageManagerDialog::sendToDevice() {
    if (!draft_.maySend()) return;
    PackageDatabaseUploaderDialog::open(this, parts_, *draft_.mainBoard, draft_.reserved);
}

void PackageManagerDialog::removeSubDevice(const std::string& uid) {
    draft_.removeSubBoard(uid);
    redraw();
}

// The typed uid is not cleared, so when the lookup row comes back it still holds the last text.
void PackageManagerDialog::forgetMainDevice() {
    draft_.forgetMainBoard();
    redraw();
}

// Brings the bar and the body in line with the draft and the loading flag. Call it after any
// change to either, since nothing redraws by itself.
void PackageManagerDialog::redraw() {
    send_->setEnabled(draft_.maySend());
    save_->setVisible(draft_.unsavedChanges);
    save_->setEnabled(!loading_);
    // The field is about to be deleted with the old body. Only lookupRow sets the pointer again,
    // so uidField() gives null while the package section is shown.
    uidField_ = nullptr;
    // Later: the press that redraws may come from a widget of the old body.
    while (QLayoutItem* item = body_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Hidden and detached at once, so that until the event loop deletes it the old widget
            // is neither seen nor found by object name under the dialog.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt gives up ownership of the item, and deleting the item does not delete its widget.
        // The stretch has no widget, so for it this is the whole cleanup.
        delete item;
    }
    body_->addWidget(draft_.mainBoardFound() ? packageSection() : lookupRow());
    // The loop took out the old stretch as well; without a new one the content would not stay at
    // the top.
    body_->addStretch(1);
}

QWidget* PackageManagerDialog::lookupRow() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // Filled from the kept text, as the field is new at each redraw; the textChanged connection
    // below keeps that copy current.
    uidField_ = new QLineEdit(typedUid_);
    uidField_->setObjectName(QStringLiteral("uidField"));
    uidField_->setPlaceholderText(QStringLiteral("Device ID"));
    uidField_->setLayoutDirection(Qt::LeftToRight);
    uidField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    uidField_->setEnabled(!loading_);
    connect(uidField_, &QLineEdit::textChanged, this,
            [this](const QString& text) { typedUid_ = text; });
    connect(uidField_, &QLineEdit::returnPressed, this, &PackageManagerDialog::checkMainDevice);
    QAction* scan = uidField_->addAction(symbolIcon(Symbol::QrCode, parts_.theme.textColor, 20),
                                         QLineEdit::TrailingPosition);
    scan->setObjectName(QStringLiteral("scanQr"));
    connect(scan, &QAction::triggered, this,
            [this] { say(QStringLiteral("only supports on android")); });
    line->addWidget(uidField_, 1);

    // Persian in every language; a small spinner in its place while asking.
    auto* inquire = new QPushButton(loading_ ? QString() : QStringLiteral("استعلام"));
    inquire->setObjectName(QStringLiteral("inquire"));
    inquire->setEnabled(!loading_);
    // Keeps the button from shrinking when its words give way to the spinner.
    inquire->setMinimumWidth(80);
    if (loading_) {
        auto* inside = new QHBoxLayout(inquire);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->addWidget(new CircularProgress(18, parts_.theme.textColor), 0, Qt::AlignCenter);
    }
    connect(inquire, &QPushButton::clicked, this, &PackageManagerDialog::checkMainDevice);
    line->addWidget(inquire);
    return row;
}

QWidget* PackageManagerDialog::productPicture(const Version* version) {
    // Used in two ways: as the whole picture when the version is unknown or there is no image
    // client, and otherwise handed to the client along with the picture's address.
    QPixmap blank(kPackagePictureSide, kPackagePictureSide);
    blank.fill(parts_.theme.textColor36);
    if (!version || !parts_.images) {
        auto* box = new QLabel;
        box->setPixmap(blank);
        box->setFixedSize(kPackagePictureSide, kPackagePictureSide);
        return box;
    }
    QWidget* picture = parts_.images->getImage(
        QString::fromStdString(version->getImage(parts_.webSite)), blank, ImageFit::Cover);
    picture->setFixedSize(kPackagePictureSide, kPackagePictureSide);
    return picture;
}

// One card serves the main board and the sub-boards. A null `version` leaves out the name line and
// gives the blank picture, so a board of an unknown product can still be read by its uid and
// removed.
QWidget* PackageManagerDialog::boardCard(const std::string& uid, const Version* version, bool saved,
                                         std::function<void()> remove) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("packageBoard"));
    card->setProperty("saved", saved);
    auto* frame = new QVBoxLayout(card);
    frame->setContentsMargins(0, 0, 0, 0);
    QWidget* panel = roundedPanel(saved ? kSavedCard : parts_.theme.flowMenuColor, 10);
    frame->addWidget(panel);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(8, 6, 8, 6);
    line->addWidget(productPicture(version));
    auto* texts = new QVBoxLayout;
    auto* uidLabel = new QLabel(QString::fromStdString(uid));
    uidLabel->setObjectName(QStringLiteral("boardUid"));
    uidLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    uidLabel->setAlignment(lineStart(*uidLabel));
    texts->addWidget(uidLabel);
    if (version) {
        auto* name = new QLabel(QString::fromStdString(version->persianName));
        name->setObjectName(QStringLiteral("boardVersion"));
        name->setAlignment(lineStart(*name));
        texts->addWidget(name);
    }
    line->addLayout(texts, 1);
    QToolButton* removeButton =
        symbolButton(Symbol::Delete, parts_.theme.errorText, 24, std::move(remove));
    removeButton->setObjectName(QStringLiteral("removeBoard"));
    line->addWidget(removeButton);
    return card;
}

// Needs a main board in the draft, which redraw checks before calling.
QWidget* PackageManagerDialog::packageSection() {
    // Held for the whole function: the version pointers found below point into this list, and the
    // cards use them only while they are being built.
    const Versions versions = parts_.service.versions();
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    const Json& mainJson = *draft_.mainBoard;
    QWidget* mainCard =
        boardCard(json::text(mainJson, "uid"),
                  packageVersionWithId(versions, packageInteger(mainJson, "version_id")), false,
                  [this] { forgetMainDevice(); });
    // Replaces the name boardCard gave, so the main card can be told from those of the sub-boards.
    mainCard->setObjectName(QStringLiteral("mainBoard"));
    column->addWidget(mainCard);

    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("دستگاه های اضافه شده"));
    title->setObjectName(QStringLiteral("addedDevices"));
    title->setAlignment(lineStart(*title));
    heading->addWidget(title, 1);
    QToolButton* add = symbolButton(Symbol::Add, parts_.theme.textColor, 24, [this] {
        RenameDialog::Options options;
        options.title = QStringLiteral("Enter uid");
        options.textDirection = Qt::LeftToRight;
        // The uid is submitted from another dialog, by which time this one may be gone; a bare
        // `this` would then dangle.
        QPointer<PackageManagerDialog> self(this);
        options.onSubmit = [self](const QString& uid) {
            if (self) self->addSubDevice(uid);
        };
        DialogRoute::open(this, new RenameDialog(options, parts_.snackbar, parts_.theme));
    });
    add->setObjectName(QStringLiteral("addSubBoard"));
    heading->addWidget(add);
    QToolButton* scan = symbolButton(Symbol::QrCode, parts_.theme.textColor, 24,
                                     [this] { say(QStringLiteral("only supports on android")); });
    scan->setObjectName(QStringLiteral("scanQr"));
    heading->addWidget(scan);
    column->addLayout(heading);

    for (const Json& entry : draft_.reserved) {
        const std::string uid = json::text(entry, "uid");
        // A sub-board carries its version as an object with an "id", unlike the main board, which
        // has a plain "version_id".
        const Json* version = json::find(entry, "version");
        const Version* known =
            version ? packageVersionWithId(versions, packageInteger(*version, "id")) : nullptr;
        // The uid is captured by value, since the press comes long after this loop's string is
        // gone.
        column->addWidget(boardCard(uid, known, json::boolean(entry, "saved"),
                                    [this, uid] { removeSubDevice(uid); }));
    }
    return section;
}

} // namespace halvoro

/*
 * Sends a package database to a main board and shows how far the sending has come. The constructor
 * lays out the fixed parts, starts the upload through the service and holds it in upload_. From
 * then on the upload's changed signal drives redraw(), which reads the whole state afresh: three
 * stage cards made by stageCard() and one failure text. The dialog keeps no progress of its own,
 * so a card cannot drift from what upload_ said at the last change.
 */
#include "ui/maintenance/packages/PackageDatabaseUploaderDialog.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QLabel>

namespace halvoro {
namespace {

// Shared by the marks and by the blank that stands in for one, so that the texts of the three
// cards line up.
constexpr int kStageMarkSide = 24;

} // namespace

// The body is made in place and fetched again through content(), so no second constructor is
// needed to name it. The theme is read from `parts` before parts_ takes it over.
PackageDatabaseUploaderDialog::PackageDatabaseUploaderDialog(PackageScreensParts parts,
                                                             Json mainBoard,
                                                             std::vector<Json> reserved)
    : BaseDialogStructure(new QWidget,
                          {// Persian in every language.
                           .title = QStringLiteral("ارسال دیتابیس پکیج"),
                           .portraitSize = QSizeF(400, 600),
                           .landscapeSize = QSizeF(400, 600)},
                          parts.theme),
      parts_(std::move(parts)) {
    setObjectName(QStringLiteral("packageDatabaseUploaderDialog"));
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(16, 8, 16, 16);
    // The cards have a box of their own, so that redraw() can empty stages_ without touching the
    // note and the failure text below it.
    auto* stagesBox = new QWidget;
    stages_ = new QVBoxLayout(stagesBox);
    stages_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stagesBox);
    auto* note = new QLabel(QStringLiteral("لطفا از ارتباط دستگاه اطمینان حاصل فرمایید"));
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    failure_ = new QLabel;
    failure_->setObjectName(QStringLiteral("failure"));
    failure_->setWordWrap(true);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setStyleSheet(QStringLiteral("color: %1;").arg(parts_.theme.errorText.name()));
    column->addWidget(failure_);
    column->addStretch(1);

    // Started last, when stages_ and failure_ exist, because redraw() fills both. The board and
    // the reserved items are moved into the upload; the dialog keeps no copy.
    upload_ = parts_.service.upload(std::move(mainBoard), std::move(reserved));
    connect(upload_.get(), &PackageUpload::changed, this, &PackageDatabaseUploaderDialog::redraw);
    // Draws the state the upload is already in; anything it did before the connection above was
    // made would otherwise stay unseen until the next change.
    redraw();
}

PackageDatabaseUploaderDialog::~PackageDatabaseUploaderDialog() = default;

PackageDatabaseUploaderDialog* PackageDatabaseUploaderDialog::open(QWidget* from,
                                                                   PackageScreensParts parts,
                                                                   Json mainBoard,
                                                                   std::vector<Json> reserved) {
    auto* dialog = new PackageDatabaseUploaderDialog(std::move(parts), std::move(mainBoard),
                                                     std::move(reserved));
    DialogRoute::open(from, dialog);
    return dialog;
}

// Builds one row: a mark for the stage, then the text. The stage is also stored as a number in the
// "stage" property, so it can be read from the card without looking at the mark.
QWidget* PackageDatabaseUploaderDialog::stageCard(const char* name, const QString& text,
                                                  PackageUpload::Stage stage) {
    auto* card = new QWidget;
    card->setObjectName(QString::fromLatin1(name));
    card->setProperty("stage", int(stage));
    auto* frame = new QVBoxLayout(card);
    frame->setContentsMargins(0, 0, 0, 0);
    QWidget* panel = roundedPanel(parts_.theme.flowMenuColor, 10);
    panel->setMinimumHeight(56);
    frame->addWidget(panel);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(12, 8, 12, 8);
    // There is no default: a stage without a case of its own would give a card with its text and
    // no mark.
    switch (stage) {
    case PackageUpload::Stage::none: {
        // Nothing, in the place of a mark.
        auto* blank = new QWidget;
        blank->setFixedSize(kStageMarkSide, kStageMarkSide);
        line->addWidget(blank);
        break;
    }
    case PackageUpload::Stage::working:
        line->addWidget(new CircularProgress(kStageMarkSide, parts_.theme.textColor));
        break;
    case PackageUpload::Stage::done:
        line->addWidget(new SymbolView(Symbol::CheckCircle, QColor(67, 160, 71), kStageMarkSide));
        break;
    case PackageUpload::Stage::failed:
        line->addWidget(new SymbolView(Symbol::Close, parts_.theme.errorText, kStageMarkSide));
        break;
    }
    auto* label = new QLabel(text);
    // Beside its mark, whatever the window's language.
    label->setAlignment(lineStart(*label));
    // The stretch of 1 gives the label all the width the mark leaves.
    line->addWidget(label, 1);
    return card;
}

void PackageDatabaseUploaderDialog::redraw() {
    // Every card is made anew at each change, so a working stage gets a new spinner as well. The
    // widget is deleted before the item that names it.
    while (QLayoutItem* item = stages_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The cards are added in the order of the work. With the preparation done, the connection
    // working and the sending at none, they show a tick, a spinner and a blank.
    const PackageUpload& upload = *upload_;
    // Persian in every language.
    stages_->addWidget(
        stageCard("prepareStage", QStringLiteral("آماده سازی دیتابیس"), upload.prepared()));
    stages_->addWidget(
        stageCard("connectStage", QStringLiteral("اتصال به دستگاه"), upload.connected()));
    stages_->addWidget(stageCard("sendStage", QStringLiteral("ارسال دیتابیس"), upload.sent()));
    // A preparation that cannot go on says why: a spinner there would wait for ever.
    const Language language = parts_.language;
    // The text is set on every pass, and cleared for none, so a message from an earlier state does
    // not linger.
    switch (upload.failure()) {
    case PackageUpload::Failure::none:
        failure_->clear();
        break;
    case PackageUpload::Failure::notAllowed:
        failure_->setText(packagesNotAllowedText(language));
        break;
    case PackageUpload::Failure::noAnswer:
        failure_->setText(textIn(language, "اقلام پیش فرض از سرور دریافت نشد",
                                 "The default items could not be fetched from the server",
                                 "تعذر جلب العناصر الافتراضية من الخادم"));
        break;
    case PackageUpload::Failure::badPackage:
        failure_->setText(textIn(language, "دیتابیس این پکیج ساخته نمی شود",
                                 "This package's database cannot be built",
                                 "لا يمكن بناء قاعدة بيانات هذه الحزمة"));
        break;
    }
    // Hidden while there is nothing to say, so that the empty label takes no room in the column.
    failure_->setVisible(upload.failure() != PackageUpload::Failure::none);
}

} // namespace halvoro

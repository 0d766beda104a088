/*
 * Edits an SMS action through two kinds of input. The user and SIM pickers change the record
 * directly and then call redraw(), which derives both button texts and the bin's visibility from
 * the record again. The message and the number stay in their widgets until confirming() copies
 * them over.
 */
#include "ui/scenario/program/actions/SmsThenDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/actions/ThenSms.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/actions/ContactControls.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace halvoro {

SmsThenDialog::SmsThenDialog(ThenSms& then, const Parts& parts)
    : ThenDialog(
          then, parts, new QWidget,
          Options{.title = textIn(parts.context.language, "ارسال پیامک", "Send SMS", "Send SMS")}),
      record_(then), message_(new QPlainTextEdit), userButton_(new QPushButton),
      number_(new PhoneNumberField(QString::fromStdString(then.number))),
      simButton_(new QPushButton) {
    const Language language = parts.context.language;
    const ThemeColors& theme = parts.context.theme;
    // Item id 0 means no module was chosen yet. The default is written on opening, before the
    // first redraw(), so the button names it and it is stored even when the picker is never used.
    if (record_.itemId == 0) record_.itemId = firstGsmId(*parts.building);

    QFont font = message_->font();
    font.setPixelSize(16);
    message_->setFont(font);
    message_->setLayoutDirection(Qt::RightToLeft);
    message_->setPlaceholderText(QString::fromUtf8("متن پیامک"));
    // Two lines of this font plus 16 pixels: a line spacing of 19 gives 2 * 19 + 16 = 54.
    // Measuring the font keeps two lines visible whatever family is in use.
    message_->setFixedHeight(QFontMetrics(font).lineSpacing() * 2 + 16);
    message_->setPlainText(QString::fromStdString(record_.message));

    for (QPushButton* button : {userButton_, simButton_})
        theme.simpleButtonStyle.applyTo(*button);
    // userBin_ has no value until this call, and redraw() uses it, so this must come before the
    // first redraw().
    userBin_ = userChoice(this, userButton_, *parts.building, language, record_.id, theme,
                          [this] { redraw(); });
    connect(simButton_, &QPushButton::clicked, this, [this, language] {
        pickGsm(
            this, *building(), language,
            [this](const auto& sim) {
                // A null pick leaves the record and the button as they were.
                if (!sim) return;
                record_.itemId = sim->id;
                redraw();
            },
            context().theme);
    });

    // The third column exists for the bin beside the user button; the fields of the other rows
    // span into it.
    auto* grid = new QGridLayout(content());
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(8);
    auto* messageLabel = new QLabel(QString::fromUtf8("متن پیامک"));
    grid->addWidget(messageLabel, 0, 0, 1, 3);
    grid->addWidget(message_, 1, 0, 1, 3);
    grid->addWidget(
        new QLabel(textIn(language, "ارسال به", "Send to", "Send to") + QStringLiteral(" : ")), 2,
        0);
    grid->addWidget(userButton_, 2, 1);
    grid->addWidget(userBin_, 2, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("و یا شماره :")), 3, 0);
    grid->addWidget(number_, 3, 1, 1, 2);
    grid->addWidget(new QLabel(textIn(language, "با سیمکارت", "Whit SimCard", "Whit SimCard")), 4,
                    0);
    grid->addWidget(simButton_, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    redraw();
}

QSizeF SmsThenDialog::dialogSize(QSizeF window) const {
    return {std::min(0.9 * window.width(), 400.0), std::min(0.9 * window.height(), 370.0)};
}

bool SmsThenDialog::confirming() {
    // The only place where the typed texts reach the record. An empty message or number is stored
    // as it is, and the result is true whatever they hold.
    record_.message = message_->toPlainText().toStdString();
    record_.number = number_->text().toStdString();
    return true;
}

void SmsThenDialog::redraw() {
    userButton_->setText(userNameText(*building(), record_.id));
    // User id 0 means no user, so the bin shows only when there is one to clear.
    userBin_->setVisible(record_.id != 0);
    // Any item of the id names the module, as a stored record may name one of another kind.
    QString sim = unknownText(context().language);
    // The first item with the id gives the text; without a match the unknown text set above stays.
    for (const auto& item : building()->items())
        if (item && item->id == record_.itemId) {
            sim = itemNameText(*item);
            break;
        }
    simButton_->setText(sim);
}

HALVORO_THEN_DIALOG(ThenSms, SmsThenDialog);

} // namespace halvoro

/*
 * Builds the details page of a building, its header buttons and the card that governs support
 * access. Widgets are made from the building and its board session at each redraw, so an action
 * changes the building or asks the service, then redraws the dialog to show the result. Answers
 * from the service and from the dialogs opened here can come after the tab has been replaced, so
 * their callbacks hold a guarded pointer and check it before touching the tab. Granting support
 * access is the longest path: a time picker, a confirmation, a first request, a code pad and a
 * second request with the code.
 */
#include "ui/buildingsettings/GeneralTab.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/model/time/Time.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace settings {
namespace {

using Outcome = BuildingSettingsService::Outcome;

// One detail: its title above its value.
QPushButton* generalDetail(const QString& title, const QString& value, const ThemeColors& theme) {
    // Each detail is a button so that a row can be given a click handler; a row without one, such
    // as the building's ID, does nothing when pressed.
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("detail"));
    button->setFlat(true);
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    auto* titleLabel = new QLabel(title);
    titleLabel->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(theme.secondaryText.name()));
    auto* valueLabel = new QLabel(value);
    // The value label carries its own object name, so it can be found apart from the title label
    // inside the same button.
    valueLabel->setObjectName(QStringLiteral("value"));
    valueLabel->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(theme.textColor.name()));
    // Latin names and numbers stand where the dialog's lines start, as its own words do.
    titleLabel->setAlignment(lineStart(*titleLabel));
    valueLabel->setAlignment(lineStart(*valueLabel));
    column->addWidget(titleLabel);
    column->addWidget(valueLabel);
    // A push button takes its size hint from its own text and icon, not from a layout put inside
    // it. With neither set, the two labels would be squeezed without this minimum.
    button->setMinimumHeight(56);
    return button;
}

// Plain digits without group separators, whatever the locale: 12345 gives "12345".
QString generalNumber(std::int64_t value) {
    return QString::number(value);
}

} // namespace

GeneralTab::GeneralTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : SettingsTab(std::move(building), dialog) {
    // Asks for the support minutes as soon as the tab is made. The page can be drawn before the
    // answer, with the minutes the building already holds, and is redrawn when an accepted answer
    // comes.
    readSupportTime();
}

QString GeneralTab::title() const {
    return textIn(dialog_.parts().language, "جزئیات", "Details", "التفاصيل");
}

QList<QWidget*> GeneralTab::leftBar() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const QColor text = parts.theme.textColor;
    QList<QWidget*> bar;
    bar << settingsHelpButton(dialog_, "generalTab");
    // Only an administrator gets the edit button. The bar is rebuilt at each redraw, so a change
    // of isAdmin shows at the next one.
    if (building_->isAdmin) {
        auto* edit = settingsBarButton(toolIcon(ToolIcons::edit, text, 30), QStringLiteral("edit"));
        connect(edit, &QToolButton::clicked, this, [this] {
            // The window may leave this function unset, and calling an empty std::function throws,
            // so the press then does nothing.
            if (dialog_.parts().openBuildingManager) dialog_.parts().openBuildingManager(building_);
        });
        bar << edit;
    }
    // The icon's colour is the only sign of the switch's state: green while technical names are
    // on, the theme's text colour otherwise.
    auto* names = settingsBarButton(
        symbolIcon(Symbol::Terminal, building_->technicalNames ? QColor(Qt::green) : text, 30),
        QStringLiteral("technicalNames"));
    connect(names, &QToolButton::clicked, this, [this] {
        // The flag lives in the shared building, not in the tab, so it outlasts this tab and is
        // seen by other holders of the building. The redraw is what recolours the icon.
        building_->technicalNames = !building_->technicalNames;
        dialog_.redraw();
    });
    auto* power = settingsBarButton(symbolIcon(Symbol::Power, text, 30), QStringLiteral("restart"));
    connect(power, &QToolButton::clicked, this, &GeneralTab::restart);
    bar << names << power;
    return bar;
}

void GeneralTab::restart() {
    const BuildingSettingsParts& parts = dialog_.parts();
    // The question can stay open while the tab goes away. The guarded pointer turns null then, and
    // a late confirmation restarts nothing.
    QPointer<GeneralTab> alive(this);
    DialogRoute::open(&dialog_,
                      new ConfirmationDialog(
                          textIn(parts.language, "آیا از راه اندازی مجدد دستگاه اطمینان دارید؟",
                                 "Are you sure you want to restart the device?",
                                 "هل أنت متأكد أنك تريد إعادة تشغيل الجهاز؟"),
                          [alive](bool ok) {
                              if (ok && alive)
                                  alive->dialog_.parts().service.restartBoards(*alive->building_);
                          },
                          AppLocalizations(parts.language), parts.theme));
}

// Hides the card only from an account that is an employee of the building and is not the user the
// building belongs to by userId. With userId 7, an employee with id 9 sees no card, while account
// 7 sees it even if listed as an employee. Someone who is not an employee sees it, and so does a
// dialog with no signed-in account.
bool GeneralTab::showsSupportCard() const {
    const auto& account = dialog_.parts().auth.user;
    if (!account) return true;
    return !building_->isEmployee(account.get()) || building_->userId == account->id;
}

QWidget* GeneralTab::mainPage() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const Language language = parts.language;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The card is added to the outer column, outside the scroll area, so it stays in view while
    // the details scroll.
    if (showsSupportCard()) column->addWidget(supportCard());

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(4);
    // Either pointer may be null: a building can have no board, and a board can have no session.
    // The lookup dereferences the board, so it must come after the check, and the rows below
    // handle both cases.
    const KnxDevice* board = building_->getDevice();
    const BoardSession* session = board ? parts.sessions.find(*board) : nullptr;
    const QString unknown = textIn(language, "نامشخص", "Unknown", "غير معروف");
    rows->addWidget(generalDetail(textIn(language, "شناسه ساختمان", "Building ID", "معرف المبنى"),
                                  generalNumber(building_->id), parts.theme));
    QPushButton* name =
        generalDetail(textIn(language, "نام ساختمان", "Building Name", "اسم المبنى"),
                      QString::fromStdString(building_->name), parts.theme);
    // Replaces the shared name "detail" so that this row can be told from the others.
    name->setObjectName(QStringLiteral("buildingName"));
    connect(name, &QPushButton::clicked, this, [this] {
        // The row looks the same to everyone; the right to rename is checked at the press, so it
        // follows the building's current isAdmin without a redraw.
        if (building_->isAdmin) renameBuilding();
    });
    rows->addWidget(name);
    // Without a board, the model and the device ID are left empty, unlike the software version and
    // the address, which then read as unknown.
    rows->addWidget(generalDetail(textIn(language, "مدل دستگاه", "Device Model", "طراز الجهاز"),
                                  board ? QString::fromStdString(board->hv()) : QString(),
                                  parts.theme));
    rows->addWidget(generalDetail(textIn(language, "شناسه دستگاه", "Device ID", "معرف الجهاز"),
                                  board ? QString::fromStdString(board->uid) : QString(),
                                  parts.theme));
    // Zero covers two cases, no session and a report whose version is 0, and both are shown as
    // unknown. A version of 214 is shown as "214".
    const std::int64_t software = session ? session->report().sv : 0;
    rows->addWidget(generalDetail(
        textIn(language, "نسخه نرم افزار دستگاه", "Device Software Version", "إصدار برنامج الجهاز"),
        software == 0 ? unknown : generalNumber(software), parts.theme));
    // A session can exist before it has an address, so the address is tested as well as the
    // session. The short circuit keeps a null session from being dereferenced.
    const bool hasAddress = session && !session->address().isNull();
    rows->addWidget(generalDetail(textIn(language, "آی پی دستگاه", "Device IP", "IP الجهاز"),
                                  hasAddress ? session->address().toString() : unknown,
                                  parts.theme));
    // These two rows are left out altogether without a board. The database version comes from the
    // session's report, and reads 0 without a session; the users version comes from the building,
    // so it needs none.
    if (board) {
        rows->addWidget(generalDetail(
            textIn(language, "نسخه پایگاه داده", "Database Version", "إصدار قاعدة البيانات"),
            generalNumber(session ? session->report().dv : 0), parts.theme));
        rows->addWidget(
            generalDetail(textIn(language, "نسخه کاربران", "Users Version", "إصدار المستخدمين"),
                          generalNumber(building_->uv), parts.theme));
    }
    // Takes up the spare height below the last row; otherwise a short list would spread its rows
    // over the whole scroll area.
    rows->addStretch(1);
    column->addWidget(clearScrollArea(list), 1);
    return page;
}

QWidget* GeneralTab::supportCard() {
    const BuildingSettingsParts& parts = dialog_.parts();
    const Language language = parts.language;
    // Read once, so the text and the buttons of one card agree. The card does not count down: the
    // figure changes when a redraw builds a new card.
    const std::int64_t minutes = building_->supportMinutes;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("supportCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card, so the background and the rounded corners do not spread to the
    // label and buttons inside it. The colour is written with its alpha, since the default
    // "#RRGGBB" form would make a translucent theme colour opaque.
    card->setStyleSheet(QStringLiteral("#supportCard { background: %1; border-radius: 12px; }")
                            .arg(parts.theme.flowMenuColor.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(card);
    const AppLocalizations texts(language);
    QString text = textIn(language, "دسترسی پشتیبانی غیرفعال است", "Support access is disabled",
                          "وصول الدعم معطل");
    // Access is shown as active from 2 minutes up, the same limit that the cancel button uses.
    // With 30 minutes left, the text ends in the formatted time; with 0 it says that access is
    // disabled.
    if (minutes > 1)
        text = textIn(language, "دسترسی پشتیبانی فعال است به مدت ", "Support access is active for ",
                      "وصول الدعم نشط لمدة ") +
               QString::fromStdString(Time({.m = minutes}).getTimeString({}, texts));
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("supportText"));
    label->setWordWrap(true);
    label->setAlignment(lineStart(*label));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(parts.theme.textColor.name()));
    row->addWidget(label, 1);

    const KnxDevice* board = building_->getDevice();
    const BoardSession* session = board ? parts.sessions.find(*board) : nullptr;
    // Only a local or an internet connection counts as reaching the board. A session in another
    // mode gives no cancel button, though the administrator can still activate or renew.
    const bool reached = session && (session->connectionMode() == ConnectionMode::Local ||
                                     session->connectionMode() == ConnectionMode::Internet);
    if (building_->isAdmin && minutes > 1 && reached) {
        auto* cancel = new QPushButton(textIn(language, "لغو", "Cancel", "إلغاء"));
        cancel->setObjectName(QStringLiteral("cancelSupport"));
        connect(cancel, &QPushButton::clicked, this, &GeneralTab::cancelSupport);
        row->addWidget(cancel);
    }
    if (building_->isAdmin) {
        // The same button starts and extends access, and its handler is the same in both cases;
        // only the words differ. With 0 minutes it reads "Activation", with 30 it reads "Renew".
        auto* activate =
            new QPushButton(minutes == 0 ? textIn(language, "فعال سازی", "Activation", "تفعيل")
                                         : textIn(language, "تمدید", "Renew", "تجديد"));
        activate->setObjectName(QStringLiteral("activateSupport"));
        connect(activate, &QPushButton::clicked, this, &GeneralTab::activateSupport);
        row->addWidget(activate);
    }
    // The support card keeps a turn of its own: the page redraws when the minutes come back.
    if (!supportTurn_) supportTurn_ = TurningIconButton::makeTurn(this);
    auto* refresh = settingsRefreshButton(supportTurn_, parts.theme.textColor,
                                          QStringLiteral("refreshSupport"));
    connect(refresh, &QToolButton::clicked, this, &GeneralTab::readSupportTime);
    row->addWidget(refresh);
    return card;
}

void GeneralTab::readSupportTime() {
    QPointer<GeneralTab> alive(this);
    // An outcome other than accepted leaves the page as it is, with the minutes it already shows
    // and no notice. The callback does not use the minutes itself; the redraw takes them from the
    // building.
    dialog_.parts().service.readSupportTime(*building_, [alive](Outcome outcome) {
        if (outcome == Outcome::accepted && alive) alive->dialog_.redraw();
    });
}

void GeneralTab::renameBuilding() {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<GeneralTab> alive(this);
    RenameDialog::Options options;
    options.title = textIn(parts.language, "نام ساختمان را وارد کنید", "Enter Building Name",
                           "أدخل اسم المبنى");
    // Submitting only sends the request. The notice and the redraw wait for the service to accept
    // the name, and another outcome shows nothing from here.
    options.onSubmit = [alive](const QString& name) {
        if (!alive) return;
        // The parts are fetched again through the guarded pointer, because the reference taken
        // when the dialog was opened is not captured and the tab may be gone by now.
        const BuildingSettingsParts& held = alive->dialog_.parts();
        held.service.rename(*alive->building_, name.toStdString(), [alive](Outcome outcome) {
            if (outcome != Outcome::accepted || !alive) return;
            const Language language = alive->dialog_.parts().language;
            alive->dialog_.parts().snackbar.displaySnackbar(
                textIn(language, "نام ساختمان", "Building Name", "اسم المبنى").toStdString(),
                textIn(language, "با موفقیت انجام شد", "done successfully", "تم بنجاح")
                    .toStdString());
            // Rebuilds the name row, which reads the building's name afresh.
            alive->dialog_.redraw();
        });
    };
    DialogRoute::open(&dialog_, new RenameDialog(options, parts.snackbar, parts.theme));
}

void GeneralTab::activateSupport() {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<GeneralTab> alive(this);
    PersianTimePickerDialog::Options options;
    options.hasSecond = false;
    // The picker opens at 15 minutes, and without a seconds field, since access is granted in
    // whole minutes.
    auto start = std::make_shared<Time>(TimeParts{.m = 15});
    auto* picker = new PersianTimePickerDialog(
        [alive](Time& picked) {
            if (!alive) return;
            // Turns the picked time into whole minutes: 1 hour 30 minutes is 5,400,000 ms, and
            // divided by 60000 that gives 90.
            const std::int64_t minutes = picked.convertToMilliseconds() / 60000;
            const BuildingSettingsParts& held = alive->dialog_.parts();
            // The confirmation opens only once a time has been picked. It carries the minutes by
            // value, because the picked Time is only borrowed for the length of this call.
            DialogRoute::open(
                &alive->dialog_,
                new ConfirmationDialog(
                    textIn(held.language,
                           "در صورت فعال سازی، پشتیبانی به تمام امکانات ساختمان شما دسترسی خواهد "
                           "داشت",
                           "If activated, the support will have access to all the facilities of "
                           "your building",
                           "عند التفعيل، سيصل الدعم إلى جميع مرافق مبناك"),
                    [alive, minutes](bool ok) {
                        // Nothing has been sent to the service up to this point, so refusing here,
                        // or leaving the picker, changes nothing.
                        if (ok && alive) alive->enableSupport(minutes);
                    },
                    AppLocalizations(held.language), held.theme));
        },
        start, options, AppLocalizations(parts.language));
    openDialog(&dialog_, picker, parts.theme);
}

void GeneralTab::enableSupport(std::int64_t minutes) {
    QPointer<GeneralTab> alive(this);
    // The first request goes out without a code, and its acceptance leads to the code pad instead
    // of a redraw. Any other outcome ends the attempt here, without a code pad.
    dialog_.parts().service.enableSupport(
        *building_, minutes, std::nullopt, [alive, minutes](Outcome outcome) {
            if (outcome != Outcome::accepted || !alive) return;
            const BuildingSettingsParts& parts = alive->dialog_.parts();
            DialogRoute::open(&alive->dialog_,
                              new CodePadDialog(
                                  [alive, minutes](const QString& code) {
                                      if (!alive) return;
                                      // The second request repeats the same minutes, now with the
                                      // typed code. Only its acceptance redraws the page, so the
                                      // card shows the new time after this step and not after the
                                      // first.
                                      alive->dialog_.parts().service.enableSupport(
                                          *alive->building_, minutes, code.toStdString(),
                                          [alive](Outcome granted) {
                                              if (granted == Outcome::accepted && alive)
                                                  alive->dialog_.redraw();
                                          });
                                  },
                                  5, std::nullopt, AppLocalizations(parts.language), parts.theme));
        });
}

void GeneralTab::cancelSupport() {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<GeneralTab> alive(this);
    DialogRoute::open(
        &dialog_,
        new ConfirmationDialog(
            textIn(parts.language,
                   "در صورتی که همزمان به سیستم متصل باشید و دستگاه شما به اینترنت متصل باشد، "
                   "دسترسی پشتیبان به طور کامل لغو خواهد شد.",
                   "If you are connected to the system at the same time and your device is "
                   "connected to the Internet, backup access will be completely canceled.",
                   "إذا كنت متصلاً بالنظام في نفس الوقت وكان جهازك متصلاً بالإنترنت، فسيتم إلغاء "
                   "وصول الدعم بالكامل."),
            [alive](bool ok) {
                // The tab is checked here for the time the question was open, and again in the
                // answer below for the time the request took, as it can go in either wait.
                if (!ok || !alive) return;
                alive->dialog_.parts().service.cancelSupport(
                    *alive->building_, [alive](Outcome outcome) {
                        // After the redraw the card is built from the building's minutes again,
                        // which decide whether the cancel button is still offered.
                        if (outcome == Outcome::accepted && alive) alive->dialog_.redraw();
                    });
            },
            AppLocalizations(parts.language), parts.theme));
}

} // namespace settings
} // namespace halvoro

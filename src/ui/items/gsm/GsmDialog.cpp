/*
 * Builds the dialog of one GSM module and keeps its widgets in step with that module and with the
 * controller. Clicks don't edit the widgets' state directly: they go to the controller or the
 * module, and redraw() then copies the current state back into the widgets. The public constructor
 * makes the header widgets first, because the base class needs them, and the private one builds
 * the body. The controller must know the module before the body is laid out, since the choice
 * between one page and two tabs depends on its answer.
 */
#include "ui/items/gsm/GsmDialog.h"

#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "ui/items/common/Card.h"
#include "ui/items/gsm/GsmDialogController.h"
#include "ui/items/gsm/SignalBars.h"
#include "ui/items/voicerecorder/RecorderBackend.h"
#include "ui/items/voicerecorder/VoiceRecorderGsmWidgetRecord.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr QSizeF kSize{400, 900};
// The strength that lights the last bar in full; SignalBars clamps anything larger to it.
constexpr int kSignalScale = 31;
constexpr int kHeaderGap = 10;
constexpr int kIcon = 24;
constexpr int kOperatorRowHeight = 70;
constexpr int kOperatorRowWidth = 400;
constexpr qreal kDimmed = 0.5;

// Ties an operator's logo to the USSD code that its button sends.
struct OperatorCode {
    ImagesList logo;
    const char* code;
};
// The order here is the order of the logos on screen. The back arrow is put in front of them, so
// entry 0 ends up at index 1 of operatorButtons_.
constexpr OperatorCode kOperatorCodes[] = {
    {ImagesList::Irancell, "*555*1*2#"},
    {ImagesList::Mci, "*140*11#"},
    {ImagesList::Rightel, "*140#"},
};

QLabel* label(const QString& text, QWidget* parent = nullptr) {
    auto* shown = new QLabel(text, parent);
    shown->setWordWrap(true);
    return shown;
}

// The button has no parent yet; the layout it is added to gives it one, and with that an owner.
QToolButton* iconButton(const QIcon& icon, int side) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(side, side));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Opens a yes/no question and returns without waiting for the answer. A "no" drops onYes uncalled,
// so whatever must happen in both cases belongs before this call.
void ask(QWidget* from, const QString& question, const ItemDialogContext& context,
         std::function<void()> onYes) {
    DialogRoute::open(from, new ConfirmationDialog(
                                question,
                                [onYes = std::move(onYes)](bool yes) {
                                    if (yes) onYes();
                                },
                                AppLocalizations(context.language), context.theme));
}

// Opens a one-field text dialog and hands the submitted text to onSubmit. The field is left to
// right even in a right-to-left language, since phone numbers and USSD codes are typed here, and a
// minimum length of 0 asks for no lower limit.
void askText(QWidget* from, const QString& text, const QString& title,
             const ItemDialogContext& context, std::function<void(const QString&)> onSubmit) {
    DialogRoute::open(from, new RenameDialog({.text = text,
                                              .title = title,
                                              .minLength = 0,
                                              .onSubmit = std::move(onSubmit),
                                              .textDirection = Qt::LeftToRight},
                                             context.snackbar, context.theme));
}

} // namespace

// Carries the widgets made before the base class exists to the private constructor, which passes
// content and leftBar to the base and keeps the other two for redraw().
struct GsmDialog::Controls {
    QWidget* content;
    QList<QWidget*> leftBar;
    QLabel* operatorName;
    SignalBars* signal;
};

// Delegates so that the header widgets can be created before the base class is constructed. The
// parts are copied, not moved, into the first argument: the lambda reads them too, and the order
// in which the two arguments are evaluated is not fixed.
GsmDialog::GsmDialog(Parts parts)
    : GsmDialog(parts, [&parts] {
          auto* operatorName = new QLabel;
          auto* signal = new SignalBars(parts.context.theme.textColor,
                                        parts.context.theme.textColor36, kSignalScale);
          QList<QWidget*> bar;
          if (parts.showHelp) {
              auto* help =
                  iconButton(toolIcon(ToolIcons::help, parts.context.theme.textColor), kIcon);
              // The button itself is the connection's context because this dialog is not
              // constructed yet. The callback is captured by copy, as parts is gone after
              // construction.
              QObject::connect(help, &QToolButton::clicked, help,
                               [show = parts.showHelp] { show("simTab"); });
              bar.append(help);
          }
          auto* status = new QWidget;
          auto* row = new QHBoxLayout(status);
          row->setContentsMargins(0, 0, 0, 0);
          row->setSpacing(kHeaderGap);
          row->addWidget(operatorName);
          row->addWidget(signal);
          row->addSpacing(kHeaderGap);
          bar.append(status);
          return Controls{new QWidget, bar, operatorName, signal};
      }()) {}

// Builds the body below the header. The member initialisers read parts after the base has used it,
// so nothing may be moved out of it in the base's arguments.
GsmDialog::GsmDialog(Parts parts, Controls controls)
    : FollowsItems(controls.content,
                   {.title = QString::fromStdString(parts.gsm->name()),
                    .leftBar = controls.leftBar,
                    .portraitSize = kSize,
                    .landscapeSize = kSize},
                   parts.context.theme),
      gsm_(parts.gsm), controller_(parts.controller), context_(parts.context),
      operator_(controls.operatorName), signal_(controls.signal) {
    // Has to come before voiceRecorder(), which looks at the board of the module set here. It also
    // emits redraw, which is harmless at this point because the signal is connected further down,
    // after the widgets exist.
    controller_.updateGsm(gsm_);
    auto* layout = new QVBoxLayout(controls.content);
    layout->setContentsMargins(10, 0, 10, 10);
    main_ = makeMainSection();
    if (const auto recorder = controller_.voiceRecorder()) {
        // With a recorder the main section becomes the first of two tabs. Without one it fills the
        // body alone, and tabs_ and recorder_ stay null. The backend factory is called
        // unconditionally in this branch, so it must not be empty.
        tabs_ = new QTabWidget;
        recorder_ =
            new VoiceRecorderGsmWidgetRecord(recorder, parts.makeRecorderBackend(), context_);
        tabs_->addTab(main_, QStringLiteral("تنظیمات"));
        tabs_->addTab(recorder_, QStringLiteral("ضبط صدا"));
        layout->addWidget(tabs_);
    } else {
        layout->addWidget(main_);
    }
    // From here on changes of the module and of the controller both lead to redraw(). The direct
    // call after the connection fills the widgets for the first time, since they were created
    // without values.
    follow(*gsm_);
    connect(&controller_, &GsmDialogController::redraw, this, &GsmDialog::redraw);
    redraw();
}

// Creates the page and stores the widgets that redraw() fills in. Apart from the activation card,
// everything goes into gated_, so one enabled flag and one effect cover the number, internet, USSD
// and answer parts together.
QWidget* GsmDialog::makeMainSection() {
    const ThemeColors& theme = context_.theme;
    const Language& language = context_.language;
    auto* page = new QWidget;
    // The page reads left to right in every language, as the module's own screens do.
    page->setLayoutDirection(Qt::LeftToRight);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);

    // The activation: a box at the end of a right-to-left row, whatever the language.
    activationCard_ = new Card(theme);
    activationCard_->setLayoutDirection(Qt::RightToLeft);
    auto* activationRow = new QHBoxLayout(activationCard_);
    activation_ = new QCheckBox;
    activationRow->addStretch();
    activationRow->addWidget(activation_);
    // Qt has already ticked the box when this runs. toggleActive() ends in a redraw, which sets
    // the tick back to what the module reports, so it stays only once the module says the SIM is
    // active. The handler never sends a deactivation.
    connect(activation_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) controller_.toggleActive(true);
    });
    column->addWidget(activationCard_);

    // Holds the parts that redraw() disables and dims while the SIM is reported inactive. The
    // activation card stays outside, otherwise the SIM could not be activated from here.
    gated_ = new QWidget;
    auto* gatedColumn = new QVBoxLayout(gated_);
    gatedColumn->setContentsMargins(0, 0, 0, 0);
    gatedColumn->setSpacing(10);

    auto* numberCard = new Card(theme);
    auto* numberRow = new QHBoxLayout(numberCard);
    deleteNumber_ = iconButton(symbolIcon(Symbol::Delete, kRed, kIcon), kIcon);
    numberRow->addWidget(deleteNumber_);
    number_ = new QPushButton;
    theme.simpleButtonStyle.applyTo(*number_);
    number_->setLayoutDirection(Qt::LeftToRight);
    numberRow->addWidget(number_);
    numberRow->addStretch();
    numberRow->addWidget(label(textIn(language, "شماره دستگاه", "Device number", "Device number")));
    // Deleting means saving an empty number, and that happens only after a "yes".
    connect(deleteNumber_, &QAbstractButton::clicked, this, [this] {
        ask(this,
            textIn(context_.language, "آیا از حذف اطمینان دارید؟", "Are you sure to delete?",
                   "هل انت متأكد من الحذف؟"),
            context_, [this] { controller_.saveNumber(""); });
    });
    // The field starts with the module's current number, read at the click and not when the page
    // was built.
    connect(number_, &QPushButton::clicked, this, [this] {
        askText(this, QString::fromStdString(gsm_->mobile),
                textIn(context_.language, "شماره موبایل را وارد نمایید", "Enter the mobile number",
                       "أدخل رقم الجوال"),
                context_,
                [this](const QString& number) { controller_.saveNumber(number.toStdString()); });
    });
    gatedColumn->addWidget(numberCard);

    auto* internetCard = new Card(theme);
    auto* internetRow = new QHBoxLayout(internetCard);
    internet_ = new ToggleSwitch(kIndigo);
    internet_->setCheckable(true);
    internetRow->addWidget(internet_);
    internetRow->addStretch();
    internetRow->addWidget(label(textIn(language, "استفاده از اینترنت سیم کارت",
                                        "Use Sim card internet", "Use Sim card internet")));
    // Qt flips the switch before this handler runs, so "on" is the state the user wants, while the
    // switch is put back at once. For example, a click on a lit switch arrives with on = false,
    // the switch is lit again, and the question opens; a "no" then needs nothing undone. Turning
    // on is sent without a question. setChecked() does not emit clicked, so the handler does not
    // call itself.
    connect(internet_, &QAbstractButton::clicked, this, [this](bool on) {
        // The switch shows the board's state; the board's answer moves it.
        internet_->setChecked(gsm_->simInternetEnabled);
        if (on) return gsm_->sendConfig(true);
        // The callback holds the module by shared pointer, so the answer reaches the module that
        // was shown when the question was asked.
        ask(this,
            textIn(context_.language,
                   "فعال سازی مجدد در صورت نبود اینترنت، فقط از طریق پیامک امکان پذیر می باشد. "
                   "ادامه می دهید؟",
                   "Reactivation is possible only through SMS if there is no internet. Do you "
                   "continue?",
                   "Reactivation is possible only through SMS if there is no internet. Do you "
                   "continue?"),
            context_, [gsm = gsm_] { gsm->sendConfig(false); });
    });
    gatedColumn->addWidget(internetCard);

    // Two pages share one place: index 0 has the USSD and inquiry buttons, index 1 the operator
    // row. redraw() picks the page by these indices, so the order of the two addWidget() calls
    // matters.
    ussdForms_ = new QStackedWidget;
    auto* ussdCard = new Card(theme);
    auto* ussdRow = new QHBoxLayout(ussdCard);
    ussd_ = new QPushButton;
    theme.simpleButtonStyle.applyTo(*ussd_);
    ussd_->setLayoutDirection(Qt::RightToLeft);
    chargeInquiry_ =
        new QPushButton(textIn(language, "استعلام شارژ", "Charge Inquiry", "Charge Inquiry"));
    theme.accentButtonStyle.applyTo(*chargeInquiry_);
    ussdRow->addWidget(ussd_, 1);
    ussdRow->addWidget(chargeInquiry_, 1);
    // Opens with the last typed code, which the controller remembers between dialogs. typeUssd()
    // stores the new one, and its redraw puts it on this button.
    connect(ussd_, &QPushButton::clicked, this, [this] {
        askText(this, controller_.lastTypedUssd(),
                textIn(context_.language, "دستور مورد نظر را وارد کنید", "Enter USSD command",
                       "Enter USSD command"),
                context_, [this](const QString& code) { controller_.typeUssd(code); });
    });
    // Sends nothing yet; it turns the page to the operators, whose logos do the sending.
    connect(chargeInquiry_, &QPushButton::clicked, this,
            [this] { controller_.showOperatorRow(true); });
    ussdForms_->addWidget(ussdCard);

    auto* operatorRow = new QWidget;
    operatorRow->setFixedHeight(kOperatorRowHeight);
    operatorRow->setMaximumWidth(kOperatorRowWidth);
    auto* logos = new QHBoxLayout(operatorRow);
    logos->setContentsMargins(0, 0, 0, 0);
    // Back points against the reading direction.
    const Symbol backward = LocaleController::layoutDirection(context_.language) == Qt::RightToLeft
                                ? Symbol::ArrowRight
                                : Symbol::ArrowLeft;
    auto* back = iconButton(symbolIcon(backward, theme.textColor, kIcon), kIcon);
    connect(back, &QToolButton::clicked, this, [this] { controller_.showOperatorRow(false); });
    logos->addWidget(back);
    operatorButtons_.append(back);
    // Each logo sends its code with the cancel flag set, while typed codes go out with it cleared.
    // These codes bypass typeUssd(), so they don't replace the last typed one. The captured
    // pointer refers to a string literal and stays valid.
    for (const OperatorCode& operatorCode : kOperatorCodes) {
        auto* logo = iconButton(QIcon(imagePath(operatorCode.logo)), kOperatorRowHeight - 10);
        // Replaces the square size given by iconButton() with a wide one of 90 by 54, which still
        // fits the row's height of 70.
        logo->setIconSize(QSize(kOperatorRowHeight + 20, kOperatorRowHeight - 16));
        connect(logo, &QToolButton::clicked, this,
                [this, code = operatorCode.code] { controller_.sendUssd(code, true); });
        logos->addWidget(logo);
        operatorButtons_.append(logo);
    }
    ussdForms_->addWidget(operatorRow);
    // The fixed height keeps the cards around the stack from moving when its page changes.
    ussdForms_->setFixedHeight(kOperatorRowHeight);
    gatedColumn->addWidget(ussdForms_);

    // Takes the remaining height of the column. The answer can be selected with the mouse, so that
    // it can be copied.
    answer_ = label({});
    answer_->setAlignment(Qt::AlignCenter);
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gatedColumn->addWidget(answer_, 1);
    column->addWidget(gated_, 1);
    return page;
}

// Copies the whole state of the module and the controller into the widgets, whichever of them
// changed. It sends no commands, so it can run at any time after makeMainSection().
void GsmDialog::redraw() {
    operator_->setText(QString::fromStdString(gsm_->operatorName));
    signal_->setStrength(gsm_->signal);

    // simActive has three states, and the two defaults below differ on purpose. Unknown hides the
    // activation card but leaves the other cards usable; false shows the card and blocks the
    // others; true shows it ticked and unblocks them.
    activationCard_->setVisible(gsm_->simActive.has_value());
    const bool active = gsm_->simActive.value_or(false);
    activation_->setChecked(active);
    // Once active, the box is disabled, so it can't be unticked.
    activation_->setEnabled(!active);
    activation_->setText(active ? QStringLiteral("این سیمکارت فعال است")
                                : QStringLiteral("فعال کردن این سیمکارت"));
    // Dimmed and deaf only while the board says the SIM is off.
    const bool usable = gsm_->simActive.value_or(true);
    gated_->setEnabled(usable);
    // Setting a null effect makes Qt delete the old one. The check for an existing effect in the
    // other branch keeps repeated redraws from building a new one each time.
    if (usable) {
        gated_->setGraphicsEffect(nullptr);
    } else if (!gated_->graphicsEffect()) {
        auto* dim = new QGraphicsOpacityEffect(gated_);
        dim->setOpacity(kDimmed);
        gated_->setGraphicsEffect(dim);
    }

    number_->setText(QString::fromStdString(gsm_->mobile));
    internet_->setChecked(gsm_->simInternetEnabled);
    // Falls back to the general caption until a code has been typed.
    ussd_->setText(controller_.lastTypedUssd().isEmpty()
                       ? textIn(context_.language, "اجرای کد USSD", "Run USSD", "Run USSD")
                       : controller_.lastTypedUssd());
    ussdForms_->setCurrentIndex(controller_.operatorRowShown() ? 1 : 0);
    answer_->setText(QString::fromStdString(gsm_->lastUssdAnswer));
}

} // namespace halvoro

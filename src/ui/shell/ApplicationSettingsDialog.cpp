/*
 * Shows the language and, in advanced mode, the sign-out preference, and writes a change through
 * as soon as it is made, so the check mark only closes the dialog. The widgets hold no state of
 * their own: a press changes the store or the locale controller, and redraw() then reads both back
 * into the texts and the box. A language change arrives through the controller's signal, so it
 * redraws the page wherever it was made. The frame around the page follows the title through
 * titleChanged.
 */
#include "ui/shell/ApplicationSettingsDialog.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/l10n/SupportedLocales.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

using Locale = std::pair<std::string_view, Language>;

} // namespace

// Each language is named in its own script, whatever language is current, so that its speakers can
// find it. Arabic leaves the switch for the last return, which would also serve a value outside
// the enumeration.
QString ApplicationSettingsDialog::languageName(Language language) {
    switch (language) {
    case Language::English:
        return QStringLiteral("English");
    case Language::Persian:
        return QStringLiteral("فارسی");
    case Language::Arabic:
        break;
    }
    return QStringLiteral("العربیة");
}

ApplicationSettingsDialog::ApplicationSettingsDialog(LocaleController& locale,
                                                     StorageManager& store,
                                                     const ThemeColors& theme, bool advanced,
                                                     QWidget* parent)
    : QWidget(parent), locale_(locale), store_(store), theme_(theme), advanced_(advanced) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    language_ = new QPushButton;
    theme.simpleButtonStyle.applyTo(*language_);
    column->addWidget(language_);
    connect(language_, &QPushButton::clicked, this, &ApplicationSettingsDialog::pickLanguage);
    // Without advanced mode the row, box and label stay null; redraw() tests only the row, so the
    // three must be created together.
    if (advanced_) {
        logoutRow_ = new QPushButton;
        theme.simpleButtonStyle.applyTo(*logoutRow_);
        auto* row = new QHBoxLayout(logoutRow_);
        row->setContentsMargins(5, 5, 5, 5);
        logoutBox_ = new QCheckBox;
        // The box only shows the preference; the row toggles it.
        logoutBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without this the keyboard could still reach the box and tick it with the space bar,
        // changing what it shows while the store kept the old value.
        logoutBox_->setFocusPolicy(Qt::NoFocus);
        row->addWidget(logoutBox_);
        row->addSpacing(10);
        logoutText_ = new QLabel;
        row->addWidget(logoutText_, 1);
        // A push button takes its size hint from its own text and icon, not from a layout placed
        // inside it, so this row with no text of its own needs an explicit height.
        logoutRow_->setMinimumHeight(40);
        column->addWidget(logoutRow_);
        connect(logoutRow_, &QPushButton::clicked, this, [this] {
            // The new value is the opposite of what the store says, not of what the box shows.
            // With nothing stored the preference counts as true, so the first press writes "false"
            // and the second "true".
            store_.writeString(storeKeys::showLogout, showLogout(store_) ? "false" : "true");
            redraw();
        });
    }
    column->addStretch(1);
    connect(&locale_, &LocaleController::languageChanged, this, [this] { redraw(); });
    // Fills in the first texts. The titleChanged it emits reaches nobody, since no one can have
    // connected during construction; open() therefore reads title() itself.
    redraw();
}

bool ApplicationSettingsDialog::showLogout(const StorageManager& store) {
    return store.readString(storeKeys::showLogout) != "false";
}

QString ApplicationSettingsDialog::title() const {
    const Language language = locale_.language();
    if (advanced_)
        return textIn(language, "تنظیمات پیشرفته", "Advanced Settings", "Advanced Settings");
    return uiText(locale_.texts().settings());
}

void ApplicationSettingsDialog::redraw() {
    const Language language = locale_.language();
    language_->setText(textIn(language, "زبان", "Language", "Language") + QStringLiteral(" : ") +
                       languageName(language));
    if (logoutRow_) {
        logoutBox_->setChecked(showLogout(store_));
        logoutText_->setText(
            textIn(language, "نمایش خروج از حساب کاربری", "Show Logout", "Show Logout"));
    }
    Q_EMIT titleChanged(title());
}

void ApplicationSettingsDialog::pickLanguage() {
    const Language language = locale_.language();
    // The picker works on its own copy of the name and language pairs. A choice goes only to the
    // controller, whose languageChanged signal brings it back here to redraw(), so this method
    // updates no text.
    std::vector<Locale> offered(supportedLocales.begin(), supportedLocales.end());
    auto* picker = new PickerDialog<Locale>(
        textIn(language, "انتخاب زبان", "Select Language", "Select Language"), offered,
        [](const Locale& locale) { return uiText(locale.first); },
        [this](const Locale& locale) { locale_.setLanguage(locale.second); });
    openDialog(this, picker, theme_);
}

DialogRoute* ApplicationSettingsDialog::open(QWidget* from, LocaleController& locale,
                                             StorageManager& store, const ThemeColors& theme,
                                             bool advanced) {
    // The page is built before its frame because the frame's options need its title in the current
    // language.
    auto* settings = new ApplicationSettingsDialog(locale, store, theme, advanced);
    auto* done = new QToolButton;
    done->setText(QStringLiteral("✓"));
    done->setAutoRaise(true);
    done->setStyleSheet(QStringLiteral("font-size: 26px; padding: 0 10px;"));
    const QSizeF size(400, 200);
    auto* frame = new BaseDialogStructure(settings,
                                          {.title = settings->title(),
                                           .leftBar = {done},
                                           .closeButton = false,
                                           .portraitSize = size,
                                           .landscapeSize = size},
                                          theme);
    // The page is the context object, so the connection ends with it and the lambda cannot run on
    // a deleted pointer.
    QObject::connect(done, &QToolButton::clicked, settings,
                     [settings] { DialogRoute::closeEnclosing(settings); });
    // Keeps the header in step when the language is switched while the dialog is open; the options
    // above set the title only once. The frame is the context here because the lambda uses it.
    QObject::connect(settings, &ApplicationSettingsDialog::titleChanged, frame,
                     [frame](const QString& title) { frame->header()->title()->setText(title); });
    return DialogRoute::open(from, frame);
}

} // namespace halvoro

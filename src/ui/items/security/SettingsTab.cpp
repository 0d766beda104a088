#include "ui/items/security/SettingsTab.h"

#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/model/time/Time.h"
#include "ui/items/security/SecurityRecoverPasswordDialog.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QToolButton>

namespace halvoro {
namespace {

constexpr int kSettingsTabRowIcon = 35;

QString unitLabel(std::int64_t count, Language language, bool minutes) {
    const AppLocalizations texts(language);
    return withUnit(QString::number(count),
                    QLatin1Char(' ') + uiText(minutes ? texts.minute() : texts.second()));
}

QString after(Language language) {
    return QStringLiteral(" ") + textIn(language, "بعد از", "After", "بعد") + QStringLiteral(" ");
}

// The arming delay's row: " After 30 Second be activated", or " immediately be activated".
QString armingText(std::int64_t seconds, Language language) {
    Time delay({.s = seconds});
    const std::string spelled = delay.getTimeString(
        {.before = after(language).toStdString(),
         .zero = QString(QStringLiteral(" ") +
                         textIn(language, "بلافاصله", "immediately", "فورا ") + QStringLiteral(" "))
                     .toStdString()},
        AppLocalizations(language));
    return QString::fromStdString(spelled) +
           textIn(language, "فعال شود", "be activated", "يتم تفعيله");
}

// The siren's row: " After 5 Minute be Off", or "Alarm never off".
QString sirenText(std::int64_t seconds, Language language) {
    if (seconds == 0) return textIn(language, "هرگز قطع نشود", "Alarm never off", "لا تقاطع أبدًا");
    Time off({.s = seconds});
    return QString::fromStdString(off.getTimeString({.before = after(language).toStdString()},
                                                    AppLocalizations(language))) +
           textIn(language, "قطع باشد", "be Off", "يكون خارجًا");
}

QWidget* rowImage(ImagesList image) {
    return new AssetImage(imagePath(image), QSize(kSettingsTabRowIcon, kSettingsTabRowIcon));
}

} // namespace

std::vector<NameValue> SettingsTab::armingDelays(Language language) {
    std::vector<NameValue> choices{{0, textIn(language, "بلافاصله", "immediately", "فورا ")}};
    for (const std::int64_t seconds : {15, 30, 45})
        choices.push_back({seconds, unitLabel(seconds, language, false)});
    for (const std::int64_t minutes : {1, 2, 3})
        choices.push_back({minutes * 60, unitLabel(minutes, language, true)});
    return choices;
}

std::vector<NameValue> SettingsTab::sirenTimes(Language language) {
    std::vector<NameValue> choices{
        {0, textIn(language, "هرگز قطع نشود", "Alarm never off", "لا تقاطع أبدًا")}};
    for (const std::int64_t minutes : {1, 2, 3, 5, 10, 15, 20, 25, 30})
        choices.push_back({minutes, unitLabel(minutes, language, true)});
    return choices;
}

SettingsTab::SettingsTab(const SecurityScreens& screens, std::int64_t buildingId,
                         std::int64_t panelId)
    : RowsTab(screens, buildingId, panelId) {
    // The recorder's list of recordings is made current for the voice's choice.
    if (const auto panel = screens.panel(buildingId, panelId))
        if (const auto recorder = panel->getRecorder()) recorder->fullStateRequest();
    redraw();
}

QString SettingsTab::title() const {
    return textIn(screens_.dialogs.language, "تنظیمات امنیتی", "Security settings",
                  "إعدادات الأمان");
}

void SettingsTab::addRows(const AddRow& addRow) {
    voiceDelete_ = nullptr;
    const auto panel = screens_.panel(buildingId_, panelId_);
    const ThemeColors& theme = screens_.dialogs.theme;
    const Language language = screens_.dialogs.language;
    const auto add = [&](ImagesList image, const QString& text, std::function<void()> pressed,
                         QWidget* trailing = nullptr) {
        addRow(new ItemDialogButton({.icon = rowImage(image),
                                     .text = text,
                                     .child = nullptr,
                                     .trailing = trailing,
                                     .onPressed = std::move(pressed)},
                                    theme));
    };
    if (panel) {
        add(ImagesList::Clock, armingText(panel->settings.enableDelay, language), [this, language] {
            choose(textIn(language, "پس از چه زمانی فعال شود", "Active after",
                          "بعد أي وقت سيتم تفعيله"),
                   armingDelays(language), [this](std::int64_t value) {
                       change([value](SECURITY_SET::Settings& s) { s.enableDelay = value; });
                   });
        });
        add(ImagesList::AlarmOff, sirenText(panel->settings.alarmOff, language), [this, language] {
            choose(textIn(language, "پس از چه زمانی قطع شود", "Alarm disable after",
                          "بعد أي وقت سيتم التعطيل"),
                   sirenTimes(language), [this](std::int64_t minutes) {
                       change([minutes](SECURITY_SET::Settings& s) { s.alarmOff = minutes * 60; });
                   });
        });
        add(ImagesList::Lock,
            language == Language::Persian ? QStringLiteral("تغییر رمز عبور امنیتی")
                                          : QStringLiteral("changeSecurityPassword"),
            [this] { askCodeChange(); });
        if (const auto recorder = panel->getRecorder()) {
            const std::string& voice = panel->settings.voice;
            if (!voice.empty())
                voiceDelete_ = symbolButton(Symbol::Delete, theme.textColor, 26, [this] {
                    change([](SECURITY_SET::Settings& s) { s.voice.clear(); });
                });
            const QString pickTitle = QStringLiteral("انتخاب صدای ضبط شده");
            add(
                ImagesList::RecordStart, voice.empty() ? pickTitle : QString::fromStdString(voice),
                [this, pickTitle] {
                    const auto shown = screens_.panel(buildingId_, panelId_);
                    const auto source = shown ? shown->getRecorder() : nullptr;
                    if (!source) return;
                    openDialog(this,
                               new PickerDialog<VoiceRecord>(
                                   pickTitle, source->recordings,
                                   [](const VoiceRecord& record) {
                                       return QString::fromStdString(record.name);
                                   },
                                   [this](const VoiceRecord& record) {
                                       if (change([&record](SECURITY_SET::Settings& s) {
                                               s.voice = record.name;
                                           }))
                                           redraw();
                                   }),
                               screens_.dialogs.theme);
                },
                voiceDelete_);
        }
    }
}

void SettingsTab::choose(const QString& title, std::vector<NameValue> choices,
                         std::function<void(std::int64_t value)> chosen) {
    openDialog(this,
               new PickerDialog<NameValue>(
                   title, std::move(choices), [](const NameValue& entry) { return entry.name; },
                   [chosen = std::move(chosen)](const NameValue& entry) { chosen(entry.value); }),
               screens_.dialogs.theme);
}

bool SettingsTab::change(const std::function<void(SECURITY_SET::Settings&)>& edit) {
    const auto shown = screens_.panel(buildingId_, panelId_);
    if (!shown) return false;
    SECURITY_SET::Settings changed = shown->settings;
    edit(changed);
    if (shown->changeSettings(changed)) return true;
    screens_.panelNotReported();
    return false;
}

void SettingsTab::askCodeChange() {
    SecurityRecoverPasswordDialog::ask(screens_, buildingId_, panelId_, this);
}

} // namespace halvoro

#pragma once

#include "core/protocol/telegram/SECURITY_SET.h"
#include "core/support/l10n/Language.h"
#include "ui/items/security/RowsTab.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace halvoro {

// One entry of a choice list: the value it stands for and the label shown.
struct NameValue {
    std::int64_t value = 0;
    QString name{};
};

// The panel's settings kept on its board: the arming delay, the siren's time, the change of the
// user's panel code and, with a voice recorder on the main board, the voice the panel plays.
// Each choice sends the panel's whole settings at once.
class SettingsTab : public RowsTab {
    Q_OBJECT
public:
    SettingsTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId);

    // The arming delays in seconds and the siren's times in minutes, labelled in `language`.
    static std::vector<NameValue> armingDelays(Language language);
    static std::vector<NameValue> sirenTimes(Language language);

    // The voice's delete button; null without a voice.
    QWidget* voiceDelete() const { return voiceDelete_; }

protected:
    QString title() const override;
    // Arming delay, siren's time, code change, then the voice when there is a recorder.
    void addRows(const AddRow& add) override;

private:
    void choose(const QString& title, std::vector<NameValue> choices,
                std::function<void(std::int64_t value)> chosen);
    // Sends the panel's settings as `edit` changes them; when the panel has not reported yet,
    // tells the user and changes nothing. True when they were sent.
    bool change(const std::function<void(SECURITY_SET::Settings&)>& edit);
    void askCodeChange();

    QWidget* voiceDelete_ = nullptr;
};

} // namespace halvoro

#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>
#include <memory>
#include <vector>

class QPushButton;

namespace halvoro {

class FittedLabel;
class TextRowButton;
class UniversalRemote;
struct ThemeColors;

// Where the remote list goes next: one of the building's universal remote items (the current
// one filled blue), or, when some remote has no device, the remotes without device (filled
// orange while they show). An item pressed closes the picker, then `onItem` runs; the remotes
// without device run `onWithoutDevice`, then the picker closes.
class RemotePickerDialog : public DialogForm {
    Q_OBJECT
public:
    struct Choices {
        std::vector<std::shared_ptr<UniversalRemote>> items;
        bool remotesWithoutDevice = false;
        std::shared_ptr<UniversalRemote> current;
        bool showWithoutDevice = false;
    };

    // "ریموتهای معتبر" and "ریموتهای بدون دستگاه", the same in every language.
    static const char* const kValidRemotes;
    static const char* const kWithoutDevice;

    RemotePickerDialog(Choices choices,
                       std::function<void(const std::shared_ptr<UniversalRemote>&)> onItem,
                       std::function<void()> onWithoutDevice, Language language,
                       const ThemeColors& theme, QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {300, 500}; }

    const std::vector<TextRowButton*>& itemButtons() const { return itemButtons_; }
    // Null when no remote is without device.
    QPushButton* withoutDeviceButton() const { return withoutDevice_; }
    // Null unless there are both items and remotes without device.
    FittedLabel* heading() const { return heading_; }

private:
    Language language_;
    std::vector<TextRowButton*> itemButtons_;
    QPushButton* withoutDevice_ = nullptr;
    FittedLabel* heading_ = nullptr;
};

} // namespace halvoro

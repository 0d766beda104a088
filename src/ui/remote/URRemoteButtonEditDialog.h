#pragma once

#include "core/support/Json.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QRadioButton;

namespace halvoro {

class URRemote;
class UniversalRemote;
struct URKey;

// Learns the code of one key of a remote from a physical remote through the item's board, which
// is in learn mode when the dialog opens; tests and deletes it. A capture is taken only while the
// dialog waits for one: it becomes the key's code (its version one higher) and gives the whole
// remote the capture's frequency and, the first time, its code format; a capture of the other
// format than the remote's fixed one is refused with a warning. Everything changes in memory
// only. However the dialog goes, the board leaves learn mode and `onClosed` runs.
class URRemoteButtonEditDialog : public DialogForm {
    Q_OBJECT
public:
    // Frequency of a capture that names none, in Hz.
    static constexpr std::int64_t kDefaultFrequency = 38000;
    // A capture at this frequency offers the choice of the RF carrier.
    static constexpr std::int64_t kRfFrequency = 433;

    // `key` is a key of `remote`, which stays in place while the dialog is open.
    URRemoteButtonEditDialog(const RemoteScreens& screens,
                             const std::shared_ptr<UniversalRemote>& item,
                             std::shared_ptr<URRemote> remote, URKey& key,
                             std::function<void()> onClosed, QWidget* parent = nullptr);
    ~URRemoteButtonEditDialog() override;

    QString title() const override;
    // min(W, 300) by min(H, 400).
    QSizeF dialogSize(const QSizeF& window) const override;

    bool learning() const { return learning_; }
    bool showsFrequencyChoice() const { return showFrequencyChoice_; }

    // While learning: the prompt and "Cancel".
    QLabel* prompt() const { return prompt_; }
    QAbstractButton* cancelButton() const { return cancel_; }
    // Otherwise: whether the key has a code, the frequency choice, "Test code", the learn button
    // and "Delete code".
    QLabel* status() const { return status_; }
    QRadioButton* frequencyChoice(int opt) const { return opt == 0 ? at433_ : at43392_; }
    QAbstractButton* testButton() const { return test_; }
    QAbstractButton* learnButton() const { return learn_; }
    QAbstractButton* deleteButton() const { return delete_; }

private:
    void takeCapture(const Json& info, const std::vector<std::int64_t>& code);
    void learnAgain();
    void redraw();

    RemoteScreens screens_;
    // Held weakly: a synchronisation may replace the item while the dialog is open.
    std::weak_ptr<UniversalRemote> item_;
    std::shared_ptr<URRemote> remote_;
    URKey& key_;
    std::function<void()> onClosed_;
    bool learning_;
    bool showFrequencyChoice_ = false;
    bool hearsLearnReplies_ = false;

    QWidget* waiting_;
    QLabel* prompt_;
    QAbstractButton* cancel_;
    QWidget* keyState_;
    QLabel* status_;
    QWidget* frequencies_;
    QRadioButton* at433_;
    QRadioButton* at43392_;
    QAbstractButton* test_;
    QAbstractButton* learn_;
    QAbstractButton* delete_;
};

} // namespace halvoro

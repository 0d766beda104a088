#pragma once

#include "core/model/remote/ACBrandEditing.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

class UniversalRemote;
struct RemoteScreens;

// Learns the temperature codes of one swing, mode and fan from the user's remote through the
// item, 16 °C first, one capture per degree up to the mode's last; "Save" hands what was learned
// back and closes.
class IRACBrandLearner : public BaseDialogStructure {
    Q_OBJECT
public:
    IRACBrandLearner(const RemoteScreens& screens, bool swing, ACMode mode, ACFan fan,
                     std::shared_ptr<UniversalRemote> remote,
                     std::function<void(const std::vector<Json>&)> onSave);

    const ACBrandLearning& learning() const { return learning_; }

    QPushButton* saveButton() const { return save_; }
    // Before the start; null after it.
    QPushButton* startButton() const { return start_; }
    // After the start; null before it.
    QPushButton* startAgainButton() const { return startAgain_; }
    // The instruction shown now.
    QLabel* prompt() const { return prompt_; }
    // "Finished", once learning has finished; null before.
    QLabel* finishedLabel() const { return finished_; }

    void onCaptured(const std::vector<std::int64_t>& code);

private:
    IRACBrandLearner(const RemoteScreens& screens, bool swing, ACMode mode, ACFan fan,
                     std::shared_ptr<UniversalRemote> remote,
                     std::function<void(const std::vector<Json>&)> onSave, QPushButton* save);
    void redraw();

    const RemoteScreens& screens_;
    ACMode mode_;
    ACFan fan_;
    std::shared_ptr<UniversalRemote> remote_;
    std::function<void(const std::vector<Json>&)> onSave_;
    ACBrandLearning learning_;
    QPushButton* save_;
    QWidget* body_;
    QWidget* shown_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* startAgain_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* finished_ = nullptr;
};

} // namespace halvoro

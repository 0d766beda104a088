#pragma once

#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACMode.h"
#include "core/support/Json.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPushButton>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace halvoro {

class UniversalRemote;
struct RemoteScreens;

// The air-conditioner codes of one frame of the IR brand database: "Power" captured here from
// the user's remote through the item, the temperature codes of each swing, mode and fan learned
// with the learner, removed with a long press; "Save" sends the changes in one request.
class IRACBrandEditor : public BaseDialogStructure {
    Q_OBJECT
public:
    // `buttons` is the frame's list, edited in place. The item's board learns while the editor
    // is open.
    IRACBrandEditor(const RemoteScreens& screens, std::int64_t frameId,
                    std::shared_ptr<UniversalRemote> remote,
                    std::shared_ptr<std::vector<Json>> buttons, std::function<void()> onSaved);
    ~IRACBrandEditor() override;

    const std::vector<Json>& buttons() const { return *buttons_; }
    const std::vector<Json>& initialButtons() const { return initial_; }
    bool capturingPower() const { return capturingPower_; }

    QPushButton* saveButton() const { return save_; }
    QPushButton* powerButton() const { return power_; }
    // Shown while a "Power" record exists; null otherwise.
    QPushButton* deletePowerButton() const { return deletePower_; }
    QTabBar* swingTabs() const { return tabs_; }
    // Green, with the property "learned" true, when codes of that swing, mode and fan exist.
    QPushButton* fanButton(bool swing, ACMode mode, ACFan fan) const;

    // Sends the changes; closes the editor once the server took them.
    void save();
    // What a fan button's learner hands back: the codes of that swing, mode and fan.
    void takeLearned(bool swing, ACMode mode, ACFan fan, const std::vector<Json>& codes);

private:
    IRACBrandEditor(const RemoteScreens& screens, std::int64_t frameId,
                    std::shared_ptr<UniversalRemote> remote,
                    std::shared_ptr<std::vector<Json>> buttons, std::function<void()> onSaved,
                    QPushButton* save);
    void onCaptured(const std::vector<std::int64_t>& code);
    void switchLearning(bool on) noexcept;
    bool hasPower() const;
    void redraw();
    QWidget* modeCards(bool swing);
    void openLearner(bool swing, ACMode mode, ACFan fan);
    void askDelete(bool swing, ACMode mode, ACFan fan);
    void askDeletePower();

    const RemoteScreens& screens_;
    std::int64_t frameId_;
    std::shared_ptr<UniversalRemote> remote_;
    std::shared_ptr<std::vector<Json>> buttons_;
    std::vector<Json> initial_;
    std::function<void()> onSaved_;
    QPushButton* save_;
    QWidget* body_;
    QWidget* shown_ = nullptr;
    bool capturingPower_ = false;
    // A learner open over the editor takes the captures meanwhile.
    bool learnerOpen_ = false;
    int tab_ = 0;

    QPushButton* power_ = nullptr;
    QPushButton* deletePower_ = nullptr;
    QTabBar* tabs_ = nullptr;
    std::map<std::string, QPushButton*> fanButtons_;
};

// Opens the editor over `from`.
void openACBrandEditor(QWidget* from, const RemoteScreens& screens, std::int64_t frameId,
                       std::shared_ptr<UniversalRemote> remote,
                       std::shared_ptr<std::vector<Json>> buttons, std::function<void()> onSaved);

} // namespace halvoro

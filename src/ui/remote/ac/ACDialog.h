#pragma once

#include "core/model/remote/ACState.h"
#include "core/support/Json.h"
#include "ui/items/common/FollowsItems.h"
#include "ui/remote/RemoteScreens.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QLabel;

namespace halvoro {

class ACLCDView;
class Building;
class ClockTimer;
class URRemote;
class UniversalRemote;

// The control page of an air-conditioner remote. It shows the air conditioner's state on the
// LCD panel and sends the code of each new state through the remote's item.
// Single-mode (a remote without brand-database records): the learned codes drive it: power,
// 16 to 32 °C in the learned mode and fan, and eight numbered extra buttons; a control pressed
// shows as sending until the code has left, at most 4 s.
// Multi-mode (a remote with brand-database records): mode, fan, swing and temperature change to
// any state that has a record; what changed shows with the item's next board reply.
// Both ask the board for the air conditioner's state once at opening and show what it reports.
class ACDialog : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    static constexpr std::int64_t kSendingMs = 4000;
    static constexpr int kPanelSide = 250;
    static constexpr int kNumberedButtons = 8;
    // What a multi-mode page in the wrong format shows instead of its halves.
    static constexpr const char* kWrongFormat = "ریموت با فرمت صحیح وارد نشده است";

    ACDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
             std::shared_ptr<UniversalRemote> item, std::shared_ptr<URRemote> remote,
             QWidget* parent = nullptr);
    ~ACDialog() override;

    bool multiMode() const { return multiMode_; }
    const std::shared_ptr<URRemote>& remote() const { return remote_; }
    // The state shown: temperature, mode, fan and swing, and whether it is off.
    const ACState& state() const { return state_; }
    bool off() const { return off_; }
    bool sending() const { return sending_; }
    bool wellFormed() const { return wellFormed_; }

    ACLCDView* panel() const { return panel_; }
    QAbstractButton* backButton() const { return back_; }
    QLabel* title() const { return title_; }
    QWidget* sendStatusView() const { return status_; }
    QAbstractButton* minusButton() const { return minus_; }
    QAbstractButton* plusButton() const { return plus_; }
    QAbstractButton* powerButton() const { return power_; }
    // Single-mode: button n (1 to 8).
    QAbstractButton* numberButton(int n) const;
    // Multi-mode.
    QAbstractButton* modeButton() const { return mode_; }
    QAbstractButton* swingButton() const { return swing_; }
    QAbstractButton* fanButton() const { return fan_; }
    // The wrong-format text; null on a well-formed page.
    QLabel* wrongFormatText() const { return wrongFormat_; }

    // The state the board reported (the "ac" map of its reply).
    void takeReportedState(const Json& ac);

protected:
    void redraw() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a learned code is sent with; unset: the learned mode and fan, the page's off and
    // temperature.
    struct SendOptions {
        std::optional<std::int64_t> fan{};
        std::optional<bool> isOff{};
        std::optional<std::int64_t> mode{};
        std::optional<std::int64_t> temperature{};
        bool test = false;
    };

    QWidget* makeAppBar();
    // The temperature row, then the numbered buttons (single-mode) or the word bars.
    QWidget* makeControls();
    QAbstractButton* makeNumberButton(int n);

    // Single-mode.
    void powerSwitch();
    void tempIncrease();
    void tempDecrease();
    void numbersPress(int n);
    void learnButton(int n);
    void sendLearned(const std::vector<std::int64_t>* code, SendOptions options);
    void stopSending();
    // Multi-mode.
    void multiPower();
    void increase();
    void decrease();
    void modeChange();
    void fanChange();
    void swingChange();
    void sendState(std::optional<bool> isOff = {}, std::optional<std::int64_t> temperature = {});

    // The remote's id as the board knows it, a number.
    std::int64_t remoteNumber() const;
    void takeReportedStateOrThrow(const Json& ac);

    const RemoteScreens& screens_;
    std::shared_ptr<Building> building_;
    std::shared_ptr<UniversalRemote> item_;
    std::shared_ptr<URRemote> remote_;
    bool multiMode_;

    ACState state_;
    bool off_ = false;
    bool sending_ = false;
    bool wellFormed_ = true;
    std::unique_ptr<ClockTimer> sendingTimer_;

    QBoxLayout* body_ = nullptr;
    ACLCDView* panel_ = nullptr;
    QAbstractButton* back_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* status_ = nullptr;
    QAbstractButton* minus_ = nullptr;
    QAbstractButton* plus_ = nullptr;
    QAbstractButton* power_ = nullptr;
    std::array<QAbstractButton*, kNumberedButtons> numbers_{};
    QAbstractButton* mode_ = nullptr;
    QAbstractButton* swing_ = nullptr;
    QAbstractButton* fan_ = nullptr;
    QLabel* wrongFormat_ = nullptr;
};

} // namespace halvoro

#pragma once

#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACLearning.h"
#include "core/model/remote/ACMode.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace halvoro {

class Building;
class URRemote;
class UniversalRemote;
struct RemoteScreens;

// What the display panel of a learning step shows: the state whose code the user is asked for.
struct ACPanelShown {
    ACMode mode = ACMode::automatic;
    ACFan fan = ACFan::automatic;
    std::int64_t temperature = 16;
    bool off = false;
    friend bool operator==(const ACPanelShown&, const ACPanelShown&) = default;
};

// The frame both air-conditioner learning dialogs share: min(window width, 300) by
// min(window height, 800), the step's screen inside a margin of 10 (its text over its content),
// and in the title bar's action side a 25 by 25 spinner and the done button (a check mark). It
// holds the item's board in learn mode from its opening until done, or until the dialog goes
// however it goes, when captures stop reaching it.
class ACLearningFrame : public BaseDialogStructure {
    Q_OBJECT
public:
    struct Parts {
        const RemoteScreens& screens;
        std::shared_ptr<Building> building;
        std::shared_ptr<UniversalRemote> item;
        std::shared_ptr<URRemote> remote;
    };

    static constexpr int kWidth = 300;
    static constexpr int kHeight = 800;
    static constexpr int kMargin = 10;
    static constexpr int kSpinnerSide = 25;

    ~ACLearningFrame() override;

    QRect placement(QSize area) const override;

    // The step's text, what shows under it, and the panel's state when that is the panel.
    QLabel* stepText() const { return stepText_; }
    QWidget* stepContent() const { return stepContent_; }
    std::optional<ACPanelShown> panel() const { return panel_; }
    QWidget* spinner() const { return spinner_; }
    QAbstractButton* doneButton() const { return done_; }
    // The choice buttons of the mode (cool, dry, fan, heat) or fan (auto, 1, 2, 3) step, each
    // named by its label.
    QList<QAbstractButton*> choiceButtons() const { return choices_; }

protected:
    ACLearningFrame(Parts parts, const QString& title);

    const RemoteScreens& screens() const { return screens_; }
    URRemote& remote() const { return *remote_; }
    const std::shared_ptr<URRemote>& remotePtr() const { return remote_; }
    UniversalRemote* item() const { return item_.get(); }

    // Puts the board in learn mode for the remote; `onReply` runs on each learn reply.
    void startLearning(std::function<void()> onReply);
    // Hands every complete capture to `take` until the learning ends.
    void
    listenForCaptures(std::function<ACCaptureResult(const Json&, std::vector<std::int64_t>)> take);
    // Shows a step: `text` over `content` (none: the text alone); with `panel`, the display
    // panel of that state takes the room under the text, over `content`.
    void showStep(const QString& text, QWidget* content,
                  const std::optional<ACPanelShown>& panel = std::nullopt);
    void setWaiting(bool waiting);
    void setDoneShown(bool shown);
    // The mode and fan choice screens: one button per choice, each calling `chosen`.
    QWidget* modeSelectScreen(const std::function<void(ACMode)>& chosen);
    QWidget* fanSelectScreen(const std::function<void(ACFan)>& chosen);
    // Takes the board out of learn mode, stores the remote and closes the dialog, then runs
    // `saved`. While the remote list may not be changed (a guest, or its server version not
    // confirmed) the remote would not be stored: the user is told so, the server's version is
    // asked again, and the dialog stays open with what was learned.
    void finish(std::function<void()> saved);
    // The text of `language` among the Persian one and the English one, which Arabic shows too.
    QString text(const char* persian, const char* english) const;

private:
    ACLearningFrame(Parts parts, const QString& title, QWidget* spinner, QAbstractButton* done);
    void endLearning();

    const RemoteScreens& screens_;
    std::weak_ptr<Building> building_;
    std::shared_ptr<UniversalRemote> item_;
    std::shared_ptr<URRemote> remote_;
    QWidget* spinner_;
    QAbstractButton* done_;
    QVBoxLayout* body_;
    QLabel* stepText_;
    QPointer<QWidget> stepContent_;
    std::optional<ACPanelShown> panel_;
    QList<QAbstractButton*> choices_;
    bool learning_ = false;
    QList<QMetaObject::Connection> itemConnections_;
};

} // namespace halvoro

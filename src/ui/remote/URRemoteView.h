#pragma once

#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QSvgRenderer;
class QToolButton;

namespace halvoro {

class Building;
class FittedLabel;
class LongPress;
class TileShake;
class URRemote;
class UniversalRemote;

// What the holder of an operable remote tile may change of it.
struct URRemoteViewOptions {
    // Replaces the tile's own tap.
    std::function<void()> onPressed{};
};

// The tile of one virtual remote wherever remotes are listed: its device kind's picture over its
// name. A tap opens the remote (or runs the holder's own action); a long press offers deleting
// and editing it, or binding it to a device, to a user who may change the building's remotes.
// While the scene being recorded holds key presses of the remote it shakes and carries a badge
// that drops them. It follows the scene when its item or its holder redraws it.
class URRemoteView : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kBadgeSide = 40;
    static constexpr int kNameHeight = 22;
    using Options = URRemoteViewOptions;

    // The operable tile.
    URRemoteView(std::shared_ptr<URRemote> remote, std::shared_ptr<Building> building,
                 const RemoteScreens& screens, Options options = {}, QWidget* parent = nullptr);
    // The thumbnail: the remote's picture alone; no input, no badge, no shake.
    explicit URRemoteView(std::shared_ptr<URRemote> remote, QWidget* parent = nullptr);
    ~URRemoteView() override;

    const std::shared_ptr<URRemote>& remote() const { return remote_; }
    // The remote's universal remote item found when the tile was made; null when it has none.
    const std::shared_ptr<UniversalRemote>& item() const { return item_; }
    bool thumbnail() const { return !screens_; }
    // The name shown, "No name" for an empty one; empty for a thumbnail.
    QString nameText() const;
    // The scene badge; null while the scene holds no key press of the remote.
    QToolButton* badge() const { return badge_; }
    bool shaking() const;
    // The angle the picture stands at now, in radians.
    double angle() const;

    // A tile a little taller than wide, its name under its picture; a thumbnail square.
    QSize sizeHint() const override;

    // Repeats the scene test: the shake and the badge follow the scene as it is now.
    void handleAnimation();
    // The long press: the actions dialog, for a user who may change the remotes; null otherwise.
    class RemoteActionsDialog* openActions();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasScenarioCommand() const;
    void removeFromScene();
    void tap();
    QRectF pictureRect() const;

    std::shared_ptr<URRemote> remote_;
    std::shared_ptr<Building> building_;
    std::optional<RemoteScreens> screens_;
    Options options_;
    std::shared_ptr<UniversalRemote> item_;
    QSvgRenderer* picture_;
    FittedLabel* name_ = nullptr;
    LongPress* longPress_ = nullptr;
    TileShake* shake_ = nullptr;
    QToolButton* badge_ = nullptr;
};

// What may be done with a remote: delete it (after a confirmation), and edit it, or, for a
// remote without device, bind it to one.
class RemoteActionsDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // The same text in every language.
    static constexpr const char* kAssignToDevice = "اختصاص به دستگاه";

    RemoteActionsDialog(std::shared_ptr<URRemote> remote, std::shared_ptr<Building> building,
                        const RemoteScreens& screens, QWidget* tile);

    // "Actions for " and the name; "اقدامات " and the name in Persian.
    static QString titleFor(const URRemote& remote, Language language);

    QAbstractButton* deleteButton() const { return delete_; }
    // "Edit", or "اختصاص به دستگاه" for a remote without device.
    QAbstractButton* secondButton() const { return second_; }

private:
    void confirmDelete();
    void runSecond();

    std::shared_ptr<URRemote> remote_;
    std::shared_ptr<Building> building_;
    RemoteScreens screens_;
    QPointer<QWidget> tile_;
    QAbstractButton* delete_;
    QAbstractButton* second_;
};

} // namespace halvoro

#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVariantAnimation;

namespace halvoro {

class Auth;
class Building;
class Clock;
class ClockTimer;
class Scenario;
class ScenarioActions;
class ScenarioManagement;
class Snackbar;
struct ThemeColors;

// What the scene dialogs reach. The help and the scene backups belong to other screens: left
// empty, their header buttons open nothing.
struct ScenarioDialogContext {
    const ThemeColors& theme;
    const Language& language;
    Clock& clock;
    const Auth& auth;
    const Snackbar& snackbar;
    ScenarioActions& actions;
    ScenarioManagement& management;
    std::function<void(const std::string& tag)> showHelp{};
    // Opens the backups of the building's scenes; `onRestored` runs once scenes were restored
    // to the board.
    std::function<void(QWidget* from, const std::shared_ptr<Building>& building,
                       std::function<void()> onRestored)>
        openBackup{};

    // Adding, editing and deleting scenes: always, except on a wall panel whose scene access is
    // other than "enable".
    bool addingAllowed() const;
};

// A scene's tile: the scene icon on a square button over the scene's name. A tap runs the
// scene; a long press (held 500 ms, or the context button) opens its edit dialog when adding is
// allowed. `context` outlives the tile.
class ScenarioView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    ScenarioView(std::shared_ptr<Scenario> scene, std::shared_ptr<Building> building,
                 const ScenarioDialogContext& context, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    const Scenario& scene() const { return *scene_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void longPress();

    std::shared_ptr<Scenario> scene_;
    std::shared_ptr<Building> building_;
    const ScenarioDialogContext& context_;
    QPushButton* button_;
    // Counts presses, so that the long-press check of an earlier press does nothing.
    int press_ = 0;
    bool longPressed_ = false;
};

// The list of a building's scenes from its main board: run, record anew, edit, delete, refresh,
// and the backups and help. It redraws every 3 s and as soon as a whole scene list arrived.
class ScenarioDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 3000;
    static constexpr int kTurnMs = 1500;

    // Asks the main board for its scene list.
    ScenarioDialog(std::shared_ptr<Building> building, const ScenarioDialogContext& context);
    ~ScenarioDialog() override;

    // Opens the list over `from`'s window.
    static ScenarioDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                const ScenarioDialogContext& context);

    // Shows the building's scene list as it is now.
    void redraw();
    QList<ScenarioView*> tiles() const;
    QToolButton* refreshButton() const { return refresh_; }
    // Null when adding is not allowed.
    QToolButton* addButton() const { return add_; }
    QToolButton* helpButton() const { return help_; }
    QToolButton* backupButton() const { return backup_; }
    bool refreshTurning() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Header;
    ScenarioDialog(std::shared_ptr<Building> building, const ScenarioDialogContext& context,
                   Header header);
    void placeTiles();

    std::shared_ptr<Building> building_;
    ScenarioDialogContext context_;
    QScrollArea* scroll_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    QToolButton* backup_;
    QToolButton* help_;
    QToolButton* refresh_;
    QToolButton* add_;
    QVariantAnimation* turn_;
    std::unique_ptr<ClockTimer> timer_;
};

// The long press's small dialog for one scene: edit (load it and record it anew) or delete it
// after a confirmation.
class ScenarioEditDialog : public DialogFrame {
    Q_OBJECT
public:
    ScenarioEditDialog(std::shared_ptr<Scenario> scene, std::shared_ptr<Building> building,
                       const ScenarioDialogContext& context);

    // min(W / 2, 200) × min(H / 2, 150).
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<Scenario> scene_;
    std::shared_ptr<Building> building_;
    ScenarioDialogContext context_;
    QPushButton* edit_;
    QPushButton* delete_;
};

} // namespace halvoro

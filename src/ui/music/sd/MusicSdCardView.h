#pragma once

#include "ui/items/common/ItemDialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace halvoro {

class MusicDeviceController;
class MusicPlayer;
class MusicSdController;
class Snackbar;
class Song;
struct SdCardRefusal;

struct MusicSdCardParts {
    // The songs of this computer, whose selection a paste queues for upload to the card folder
    // shown; none (or null): nothing of this computer is offered.
    std::function<MusicDeviceController*()> localSongs{};
    // Only folders are opened and songs played: the card is not changed (the scene's music).
    bool browseOnly = false;
};

// The "SD Card" mode of the music page: the player's card one folder at a time, as a grid of
// its folders and audio files under a bar of actions (back, refresh, cut, select all, paste,
// new folder, delete, the selected count), and the upload of songs of this computer onto it with
// its progress and a way to cancel. What the board refuses shows in a line under the bar.
class MusicSdCardView : public QWidget {
    Q_OBJECT
public:
    using Parts = MusicSdCardParts;

    MusicSdCardView(std::shared_ptr<MusicPlayer> player, const ItemDialogContext& context,
                    Parts parts = {}, QWidget* parent = nullptr);
    // Browse-only: back, refresh and the entries, which open or play.
    MusicSdCardView(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                    const Language& language, QWidget* parent = nullptr);
    ~MusicSdCardView() override;

    MusicSdController& controller() const { return *controller_; }

    QPushButton* backButton() const { return back_; }
    QLabel* pathLabel() const { return path_; }
    QToolButton* refreshButton() const { return refresh_; }
    QToolButton* cutButton() const { return cut_; }
    QToolButton* selectAllButton() const { return selectAll_; }
    QToolButton* pasteButton() const { return paste_; }
    QToolButton* newFolderButton() const { return newFolder_; }
    QToolButton* deleteButton() const { return delete_; }
    QPushButton* countButton() const { return count_; }
    // The line that says what the board or the input refused; hidden while there is nothing.
    QLabel* notice() const { return notice_; }
    QWidget* copyRow() const { return copyRow_; }
    QLabel* copyLabel() const { return copyLabel_; }
    QProgressBar* copyProgress() const { return copyProgress_; }
    QPushButton* copyCancel() const { return copyCancel_; }
    // The tile of the entry named `name`; null when the folder shown has none.
    QToolButton* tile(const QString& name) const;
    QList<QToolButton*> tiles() const;

    // The folder menu of a long-pressed folder: rename or delete it.
    void openFolderMenu(const Song& folder);
    void askNewFolder();
    void askDelete();
    void paste();
    // Shows the state anew: also when the songs of this computer selected change.
    void redraw();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MusicSdCardView(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                    const Language& language, const Snackbar* snackbar, Parts parts,
                    QWidget* parent);
    // The songs of this computer, followed from their first sight; null while none are kept.
    MusicDeviceController* localSongs();
    void cancelUploads();
    // The bar, the notice and the upload's row, without the tiles.
    void redrawBar();
    void relayTiles();
    void showRefusal(const SdCardRefusal& refusal);
    void say(const QString& text);
    void renameFolder(const Song& folder, QWidget* menu);
    void deleteFolder(const Song& folder, QWidget* menu);
    // Asks "Are you sure to delete?" over `over`; `onYes` runs on yes.
    void confirmDelete(QWidget* over, std::function<void()> onYes);

    std::shared_ptr<MusicPlayer> player_;
    const ThemeColors& theme_;
    const Language& language_;
    // Null when browse-only: nothing is asked that could need it.
    const Snackbar* snackbar_;
    Parts parts_;
    QPointer<MusicDeviceController> followed_;
    MusicSdController* controller_;
    QPushButton* back_;
    QLabel* path_;
    QToolButton* refresh_;
    QToolButton* cut_;
    QToolButton* selectAll_;
    QToolButton* paste_;
    QToolButton* newFolder_;
    QToolButton* delete_;
    QPushButton* count_;
    QLabel* notice_;
    QWidget* copyRow_;
    QLabel* copyLabel_;
    QProgressBar* copyProgress_;
    QPushButton* copyCancel_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    int columns_ = 0;
};

} // namespace halvoro

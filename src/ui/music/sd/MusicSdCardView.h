#pragma once

#include "ui/items/common/ItemDialog.h"

#include <QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace halvoro {

class MusicPlayer;
class MusicSdController;
class SdCardCopy;
class Song;
struct SdCardRefusal;

// The songs of this computer selected to be copied onto the card, taken (and deselected there)
// by a paste; none: nothing of this computer is offered.
struct MusicSdCardParts {
    std::function<bool()> hasLocalSongs{};
    std::function<std::vector<QString>()> takeLocalSongs{};
};

// The "SD Card" mode of the music page: the player's card one folder at a time, as a grid of
// its folders and audio files under a bar of actions (back, refresh, cut, select all, paste,
// new folder, delete, the selected count), and the copy of songs of this computer onto it with
// its progress and a way to cancel. What the board refuses shows in a line under the bar.
class MusicSdCardView : public QWidget {
    Q_OBJECT
public:
    using Parts = MusicSdCardParts;

    MusicSdCardView(std::shared_ptr<MusicPlayer> player, const ItemDialogContext& context,
                    Parts parts = {}, QWidget* parent = nullptr);
    ~MusicSdCardView() override;

    MusicSdController& controller() const { return *controller_; }
    SdCardCopy& copy() const { return *copy_; }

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
    void relayTiles();
    void showRefusal(const SdCardRefusal& refusal);
    void showCopyEnd(const QString& name, int outcome);
    void say(const QString& text);
    void renameFolder(const Song& folder, QWidget* menu);
    void deleteFolder(const Song& folder, QWidget* menu);
    // Asks "Are you sure to delete?" over `over`; `onYes` runs on yes.
    void confirmDelete(QWidget* over, std::function<void()> onYes);

    std::shared_ptr<MusicPlayer> player_;
    const ItemDialogContext& context_;
    Parts parts_;
    MusicSdController* controller_;
    SdCardCopy* copy_;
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

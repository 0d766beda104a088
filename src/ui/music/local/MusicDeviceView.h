#pragma once

#include "core/support/l10n/Language.h"

#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace halvoro {

class DeviceTilesModel;
class FolderPicker;
class MusicDeviceController;
struct ThemeColors;

// The "My Storage" body of the music page: the songs of this computer, their artists, the
// folders scanned and the favourites, one tab at a time (the page's tab bar picks it), under a
// bar of the tab's actions. While the folders are scanned it shows how far the scan is, with a
// way to stop it; a folder that cannot be read is named.
class MusicDeviceView : public QWidget {
    Q_OBJECT
public:
    enum Tab { songsTab, artistsTab, foldersTab, favouritesTab };

    // `device`, `picker` and `theme` outlive the view.
    MusicDeviceView(MusicDeviceController& device, FolderPicker& picker, const ThemeColors& theme,
                    Language language, QWidget* parent = nullptr);

    void showTab(int tab);
    int shownTab() const;

    QListView* songs() const { return songs_; }
    QListView* artists() const { return artists_; }
    QLabel* noSongs() const { return noSongs_; }
    // The folder rows, in list order: each holds the path and its delete button.
    QList<QWidget*> folderRows() const;
    QProgressBar* scanProgress() const { return scanProgress_; }
    QLabel* scanText() const { return scanText_; }
    QPushButton* cancelScan() const { return cancelScan_; }
    // The folders that cannot be read, one row each: the message, then the path.
    QWidget* unreadable() const { return unreadable_; }
    // The actions of the songs and artists tabs; the last three only with a selection.
    QToolButton* selectAll() const { return selectAll_; }
    QToolButton* upload() const { return upload_; }
    QToolButton* play() const { return play_; }
    QPushButton* selectedCount() const { return selectedCount_; }
    // The folders tab's actions.
    QPushButton* defaultFolders() const { return defaultFolders_; }
    QPushButton* addFolder() const { return addFolder_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void redrawFolders();
    void layOutGrids();
    QListView* tileGrid(DeviceTilesModel* model);

    MusicDeviceController& device_;
    FolderPicker& picker_;
    const ThemeColors& theme_;
    const Language language_;
    DeviceTilesModel* songTiles_;
    DeviceTilesModel* artistTiles_;
    QWidget* scanStrip_;
    QProgressBar* scanProgress_;
    QLabel* scanText_;
    QPushButton* cancelScan_;
    QWidget* unreadable_;
    QVBoxLayout* unreadableRows_;
    QStringList shownUnreadable_;
    QWidget* songActions_;
    QToolButton* selectAll_;
    QToolButton* upload_;
    QToolButton* play_;
    QPushButton* selectedCount_;
    QWidget* folderActions_;
    QPushButton* defaultFolders_;
    QPushButton* addFolder_;
    QStackedWidget* tabs_;
    QStackedWidget* songsBody_;
    QStackedWidget* artistsBody_;
    QLabel* noSongs_;
    QLabel* noArtistSongs_;
    QListView* songs_;
    QListView* artists_;
    QWidget* folderGrid_;
    QGridLayout* folderLayout_;
    QStringList shownFolders_;
    int folderColumns_ = 0;
    // A press held on a song: its row, and whether it became a long press.
    QTimer* hold_;
    int heldRow_ = -1;
    bool heldLong_ = false;
};

} // namespace halvoro

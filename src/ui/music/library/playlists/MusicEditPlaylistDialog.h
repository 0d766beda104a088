#pragma once

#include "core/model/music/Playlist.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvoro {

class CircularProgress;
class SegmentedSwitch;

// Makes a playlist of the user's, or renames `playlist`, and sets whether others see it. The
// dialog closes once the service has answered and tells `saved` whether the playlist was saved.
class MusicEditPlaylistDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    MusicEditPlaylistDialog(const MusicLibraryParts& parts, std::optional<Playlist> playlist,
                            std::function<void(bool saved)> saved);

    // min(90 % of the width, 450) by min(90 % of the height, 250), in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    QLineEdit* nameField() const { return name_; }
    // Under the field while the name is empty after a save was asked.
    QLabel* nameError() const { return error_; }
    SegmentedSwitch* publicSwitch() const { return public_; }
    QPushButton* saveButton() const { return save_; }
    bool saving() const { return saving_; }

private:
    MusicEditPlaylistDialog(const MusicLibraryParts& parts, std::optional<Playlist> playlist,
                            std::function<void(bool)> saved, QWidget* body);
    void savePlaylist();

    // A copy: the window hands each dialog its parts anew, so the caller's may not outlive it.
    const MusicLibraryParts parts_;
    std::optional<Playlist> playlist_;
    std::function<void(bool)> saved_;
    bool isPublic_;
    bool saving_ = false;
    QLineEdit* name_ = nullptr;
    QLabel* error_ = nullptr;
    SegmentedSwitch* public_ = nullptr;
    QPushButton* save_ = nullptr;
    CircularProgress* progress_ = nullptr;
};

// Opens the dialog over `from`'s window.
MusicEditPlaylistDialog* openMusicEditPlaylistDialog(QWidget* from, const MusicLibraryParts& parts,
                                                     std::optional<Playlist> playlist,
                                                     std::function<void(bool saved)> saved);

} // namespace halvoro

#pragma once

#include "core/model/items/musicplayer/MusicChannel.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QSlider;

namespace halvoro {

class Building;
class ClockTimer;
class MusicPlayer;
class Volume;
struct ThemeColors;

struct VolumeSheetOptions {
    // Only the row of this region; -1 for every region the player's speakers reach.
    std::int64_t reg = -1;
    // A scene's sound settings: they become the player's, every move changes both, and each
    // region can be switched on or off for the scene's music.
    Volume* sceneVolume = nullptr;
};

// The bottom sheet of a player's tone (bass, "Main", treble) and of the level of each region its
// speakers reach. Every move is sent to the player at once; each second the tone sliders show
// again what the player last reported.
class MusicPlayerVolumeWidget : public DialogFrame {
    Q_OBJECT
public:
    static constexpr int kToneMax = 15;
    static constexpr int kMainMax = 60;
    // The sliders move without steps: their integer positions are hundredths of the value shown,
    // and a region slider's thousandths of its fill.
    static constexpr int kToneScale = 100;
    static constexpr int kRegionScale = 1000;
    static constexpr std::int64_t kRefreshMs = 1000;

    struct RegionRow {
        // The first of the player's channels in the region.
        MusicChannel channel;
        QLabel* name = nullptr;
        QSlider* level = nullptr;
        // Scenario mode only.
        QCheckBox* on = nullptr;
    };

    MusicPlayerVolumeWidget(std::shared_ptr<MusicPlayer> player, const ThemeColors& theme,
                            const Language& language, VolumeSheetOptions options = {});
    ~MusicPlayerVolumeWidget() override;

    // 500 × 350 at the bottom of the window, in the middle.
    QRect placement(QSize area) const override;

    // The first channel of each region, in channel order; channels of no region (0) are left
    // out, and with `reg` other than -1 every region but that one.
    static std::vector<MusicChannel> regionChannels(const std::vector<MusicChannel>& channels,
                                                    std::int64_t reg);
    // Sets every output of the region to its configured level scaled by `percent` (0..100).
    static void setRegionLevel(Volume& volume, const std::vector<MusicChannel>& channels,
                               std::int64_t regionId, double percent);
    // Whether a scene's music sets the region: the flag of its last channel.
    static bool regionEnabled(const Volume& volume, const std::vector<MusicChannel>& channels,
                              std::int64_t regionId);
    static void setRegionEnabled(Volume& volume, const std::vector<MusicChannel>& channels,
                                 std::int64_t regionId, bool enabled);
    // The region's name in the building, or "Unknown" when it has none of that id.
    static QString regionName(const Building* building, std::int64_t regionId, Language language);

    QSlider* bassSlider() const { return bass_; }
    QSlider* mainSlider() const { return main_; }
    QSlider* trebleSlider() const { return treble_; }
    QLabel* regionsTitle() const { return regionsTitle_; }
    const std::vector<RegionRow>& regionRows() const { return rows_; }

private:
    QSlider* toneSlider(int maximum);
    void addRegionRow(const MusicChannel& channel, const ThemeColors& theme, Language language);
    // Applies `change` to the player's volume and, in scenario mode, to the scene's.
    template <typename Change> void edit(const Change& change);
    // The tone sliders read again from the player's volume.
    void refreshTone();

    std::shared_ptr<MusicPlayer> player_;
    Volume* sceneVolume_;
    QSlider* bass_ = nullptr;
    QSlider* main_ = nullptr;
    QSlider* treble_ = nullptr;
    QLabel* regionsTitle_ = nullptr;
    std::vector<RegionRow> rows_;
    std::unique_ptr<ClockTimer> refresh_;
};

// Opens the volume sheet of `player` over the window of `from`.
MusicPlayerVolumeWidget* openVolumeSheet(QWidget* from, std::shared_ptr<MusicPlayer> player,
                                         const ThemeColors& theme, const Language& language,
                                         VolumeSheetOptions options = {});
// Opens the sheet for a scene's sound settings: the scene music dialogs' opener.
std::function<void(QWidget* from, const std::shared_ptr<MusicPlayer>& player, Volume& volume)>
sceneVolumeSheetOpener(const ThemeColors& theme, const Language& language);

} // namespace halvoro

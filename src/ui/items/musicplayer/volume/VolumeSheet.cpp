/*
 * Shows a sheet of sliders that edit a player's volume settings and send them as they move. The
 * constructor sets the sliders from the player's volume, first overwriting that with the scene's
 * when one is given, and connects them only afterwards, so building the sheet sends nothing. A
 * slider move then runs through edit(), which changes the player's volume, mirrors the change into
 * the scene's and sends the command. A timer on the player's clock reads the tone sliders back
 * from the same volume; the region sliders are set just once. Static helpers translate between a
 * region and its channels' outputs.
 */
#include "ui/items/musicplayer/volume/VolumeSheet.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/layout/Region.h"
#include "core/support/ClockTimer.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/RoundedPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <set>

namespace halvoro {
namespace {

const QSize kVolumeSheetSize(500, 350);
// Lower than the sheet's 350, so in a sheet of full height the stretch above the card leaves 100
// free there.
constexpr int kVolumeSheetCardHeight = 250;

QLabel* volumeSheetLabel(const QString& text, const QColor& ink) {
    auto* label = new QLabel(text);
    // Ends in a semicolon so that a caller can append further declarations, as the regions title
    // does with its bold weight.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    return label;
}

// A horizontal bar filled up to the level, in the accent colour.
// The level fills from where a line starts: from the right in a right-to-left window. The slider
// itself stays left to right, as a style sheet's fill ignores a mirrored one; from the right it
// runs inverted, its level then lying after the handle.
void styleVolumeFill(QSlider& slider, const ThemeColors& theme, bool fromRight) {
    slider.setLayoutDirection(Qt::LeftToRight);
    slider.setInvertedAppearance(fromRight);
    // At level 300 of 1000 the handle stands 300 along the bar from the left, with the accent
    // colour before it (sub-page). From the right it stands 700 along, with the accent colour on
    // the 300 after it (add-page).
    const QString before = (fromRight ? theme.outline : theme.accent).name();
    const QString after = (fromRight ? theme.accent : theme.outline).name();
    slider.setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 14px; border-radius: 7px; "
                       "background: %1; }"
                       "QSlider::sub-page:horizontal { height: 14px; border-radius: 7px; "
                       "background: %2; }"
                       "QSlider::add-page:horizontal { height: 14px; border-radius: 7px; "
                       "background: %3; }"
                       "QSlider::handle:horizontal { width: 0px; margin: 0px; }")
            .arg(theme.outline.name(), before, after));
}

// Calls `use` with the output (0 to 3) of each of the region's channels, in channel order.
template <typename Use>
void eachVolumeRegionOutput(const std::vector<MusicChannel>& channels, std::int64_t regionId,
                            const Use& use) {
    // Does not stop at the first match, since several channels can play in one region.
    for (const MusicChannel& channel : channels) {
        // Channels count from 1 and outputs from 0: channel 3 is output 2. Channel 0 gives -1,
        // which becomes a huge unsigned number, so the single comparison below rejects numbers
        // that are too low as well as too high, before they can index the volume's arrays.
        const std::size_t output = std::size_t(channel.channel - 1);
        if (channel.regionId == regionId && output < Volume::outputCount) use(output, channel);
    }
}

} // namespace

MusicPlayerVolumeWidget::MusicPlayerVolumeWidget(std::shared_ptr<MusicPlayer> player,
                                                 const ThemeColors& theme, const Language& language,
                                                 VolumeSheetOptions options)
    : player_(std::move(player)), sceneVolume_(options.sceneVolume) {
    // Comes before any slider is made, as the sliders read their first positions from the player's
    // volume. The assignment sends no command; the first one goes out when a slider moves.
    if (sceneVolume_) player_->volume = *sceneVolume_;
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addStretch(1);
    QWidget* card = roundedPanel(theme.dialogBackground, 20);
    card->setFixedHeight(kVolumeSheetCardHeight);
    box->addWidget(card);
    auto* parts = new QHBoxLayout(card);
    parts->setContentsMargins(16, 12, 16, 12);
    parts->setSpacing(16);

    auto* tone = new QHBoxLayout;
    const auto addTone = [&](const char* name, QSlider* slider) {
        auto* column = new QVBoxLayout;
        column->addWidget(slider, 1, Qt::AlignHCenter);
        column->addWidget(volumeSheetLabel(QString::fromLatin1(name), theme.textColor), 0,
                          Qt::AlignHCenter);
        tone->addLayout(column);
    };
    bass_ = toneSlider(kToneMax);
    main_ = toneSlider(kMainMax);
    treble_ = toneSlider(kToneMax);
    addTone("Bass", bass_);
    addTone("Main", main_);
    addTone("Treble", treble_);
    parts->addLayout(tone);
    refreshTone();
    connect(bass_, &QSlider::valueChanged, this, [this](int value) {
        // Whole division: position 1250 sets the bass to 12, which the next refresh shows as
        // position 1200.
        edit([value](Volume& target) { target.bass = value / kToneScale; });
    });
    connect(treble_, &QSlider::valueChanged, this, [this](int value) {
        edit([value](Volume& target) { target.treble = value / kToneScale; });
    });
    connect(main_, &QSlider::valueChanged, this, [this](int value) {
        // Divides as a double, unlike bass and treble: position 1250 passes 12.5 on.
        edit([value](Volume& target) { target.setMasterLog(double(value) / kToneScale); });
    });

    auto* regions = new QVBoxLayout;
    regions->setSpacing(8);
    regionsTitle_ =
        volumeSheetLabel(textIn(language, "ناحیه ها", "Regions", "Regions"), theme.textColor);
    regionsTitle_->setStyleSheet(regionsTitle_->styleSheet() +
                                 QStringLiteral("font-weight: bold;"));
    regionsTitle_->setAlignment(lineStart(*regionsTitle_));
    regions->addWidget(regionsTitle_);
    for (const MusicChannel& channel : regionChannels(player_->channels, options.reg))
        addRegionRow(channel, theme, language);
    for (const RegionRow& row : rows_) {
        auto* line = new QHBoxLayout;
        line->addWidget(row.name);
        line->addWidget(row.level, 1);
        if (row.on) line->addWidget(row.on);
        regions->addLayout(line);
    }
    regions->addStretch(1);
    // Taking the finished column into the card's layout makes the card the parent of the labels,
    // sliders and check boxes, which were created without one.
    parts->addLayout(regions, 1);

    // Without a session clock no timer is made, and the tone sliders stay where they were first
    // set or last dragged.
    if (Clock* clock = player_->sessionClock()) {
        refresh_ = std::make_unique<ClockTimer>(*clock);
        refresh_->start(kRefreshMs, [this] { refreshTone(); });
    }
}

// Defined here, where ClockTimer is a complete type: the header only declares it, and destroying
// the unique_ptr that holds it needs the full definition.
MusicPlayerVolumeWidget::~MusicPlayerVolumeWidget() = default;

QRect MusicPlayerVolumeWidget::placement(QSize area) const {
    // An area smaller than the sheet shrinks it. An area of 800 × 600 gives 500 × 350 at (150,
    // 250); one of 400 × 300 is filled completely, from (0, 0).
    const QSize size = kVolumeSheetSize.boundedTo(area);
    return {QPoint((area.width() - size.width()) / 2, area.height() - size.height()), size};
}

QSlider* MusicPlayerVolumeWidget::toneSlider(int maximum) {
    auto* slider = new QSlider(Qt::Vertical);
    // Positions run to a hundred times the maximum: 1500 for bass and treble, 6000 for main. The
    // steps below are one whole unit, so a key press changes the shown value by 1, while a drag
    // can stop in between.
    slider->setRange(0, maximum * kToneScale);
    slider->setSingleStep(kToneScale);
    slider->setPageStep(kToneScale);
    return slider;
}

void MusicPlayerVolumeWidget::addRegionRow(const MusicChannel& channel, const ThemeColors& theme,
                                           Language language) {
    RegionRow row{channel};
    row.name = volumeSheetLabel(regionName(player_->getBuilding(), channel.regionId, language),
                                theme.textColor);
    row.level = new QSlider(Qt::Horizontal);
    row.level->setRange(0, kRegionScale);
    styleVolumeFill(*row.level, theme, layoutDirection() == Qt::RightToLeft);
    // The output's level as it is, read as its percent.
    const std::size_t output = std::size_t(channel.channel - 1);
    // A channel without a valid output leaves its slider at 0. The value is set before the signal
    // is connected, so it triggers no command. Level 45 gives position 45 * 1000 / 100 = 450.
    if (output < Volume::outputCount)
        row.level->setValue(int(std::clamp<std::int64_t>(player_->volume.ch[output], 0, 100)) *
                            kRegionScale / 100);
    // Copied for the callbacks below: `channel` refers to an element of the temporary list the
    // constructor loops over, which is gone by the time a slider moves.
    const std::int64_t regionId = channel.regionId;
    connect(row.level, &QSlider::valueChanged, this, [this, regionId](int value) {
        // Position 455 is 45.5 percent. The player's channels are read again at each move, so the
        // outputs follow its current list, while the rows stay those found when the sheet was
        // built.
        const double percent = double(value) * 100 / kRegionScale;
        edit([&](Volume& target) { setRegionLevel(target, player_->channels, regionId, percent); });
    });
    if (sceneVolume_) {
        row.on = new QCheckBox;
        row.on->setChecked(regionEnabled(*sceneVolume_, player_->channels, regionId));
        // The flags are the scene's: the player hears nothing of them.
        connect(row.on, &QCheckBox::toggled, this, [this, regionId](bool enabled) {
            // Written straight to both volumes instead of through edit(), which would end by
            // sending a command.
            setRegionEnabled(player_->volume, player_->channels, regionId, enabled);
            setRegionEnabled(*sceneVolume_, player_->channels, regionId, enabled);
        });
    }
    rows_.push_back(row);
}

// The path of every slider move. `change` runs once for each volume, so it must give the same
// result on both and not count on a single call. The scene's volume is held by a bare pointer and
// must outlive the sheet.
template <typename Change> void MusicPlayerVolumeWidget::edit(const Change& change) {
    change(player_->volume);
    if (sceneVolume_) change(*sceneVolume_);
    player_->sendSetOptionCommand();
}

void MusicPlayerVolumeWidget::refreshTone() {
    const Volume& volume = player_->volume;
    const auto showLevel = [](QSlider* slider, std::int64_t value) {
        // Without the blocker, a refresh that moves the slider would emit valueChanged, run edit()
        // and send the value back to the player as a new command.
        const QSignalBlocker quiet(slider);
        // The division turns the slider's maximum back into 15 or 60, the limit in shown units. A
        // bass of 20 is held to 15 and shown at position 1500; a negative one is shown at 0.
        slider->setValue(int(std::clamp<std::int64_t>(value, 0, slider->maximum() / kToneScale)) *
                         kToneScale);
    };
    showLevel(bass_, volume.bass);
    showLevel(main_, volume.masterLinear());
    showLevel(treble_, volume.treble);
}

std::vector<MusicChannel>
MusicPlayerVolumeWidget::regionChannels(const std::vector<MusicChannel>& channels,
                                        std::int64_t reg) {
    std::vector<MusicChannel> first;
    std::set<std::int64_t> seen;
    for (const MusicChannel& channel : channels) {
        if (channel.regionId == 0 || (reg != -1 && channel.regionId != reg)) continue;
        // insert() reports true only for an id not met before, which keeps the first channel of
        // each region: channels 1, 2 and 3 in regions 7, 9 and 7 give channels 1 and 2.
        if (seen.insert(channel.regionId).second) first.push_back(channel);
    }
    return first;
}

void MusicPlayerVolumeWidget::setRegionLevel(Volume& volume,
                                             const std::vector<MusicChannel>& channels,
                                             std::int64_t regionId, double percent) {
    eachVolumeRegionOutput(
        channels, regionId, [&](std::size_t output, const MusicChannel& channel) {
            // The cast drops the fraction: at 50 percent, channels configured at 80 and 75 get 40
            // and 37.
            volume.ch[output] = std::int64_t(percent * double(channel.volume) / 100);
        });
}

bool MusicPlayerVolumeWidget::regionEnabled(const Volume& volume,
                                            const std::vector<MusicChannel>& channels,
                                            std::int64_t regionId) {
    // Stays false for a region without a valid output. Each match overwrites the one before, so
    // the flags of earlier channels do not count; setRegionEnabled() writes them all and so makes
    // them agree.
    bool enabled = false;
    eachVolumeRegionOutput(channels, regionId, [&](std::size_t output, const MusicChannel&) {
        enabled = volume.chEnabled[output];
    });
    return enabled;
}

void MusicPlayerVolumeWidget::setRegionEnabled(Volume& volume,
                                               const std::vector<MusicChannel>& channels,
                                               std::int64_t regionId, bool enabled) {
    eachVolumeRegionOutput(channels, regionId, [&](std::size_t output, const MusicChannel&) {
        volume.chEnabled[output] = enabled;
    });
}

QString MusicPlayerVolumeWidget::regionName(const Building* building, std::int64_t regionId,
                                            Language language) {
    // A null building is allowed and gives the same answer as an id that is not found.
    const std::shared_ptr<Region> region = building ? building->findRegion(regionId) : nullptr;
    if (region) return QString::fromStdString(region->name);
    return textIn(language, "نامشخص", "Unknown", "Unknown");
}

MusicPlayerVolumeWidget* openVolumeSheet(QWidget* from, std::shared_ptr<MusicPlayer> player,
                                         const ThemeColors& theme, const Language& language,
                                         VolumeSheetOptions options) {
    auto* sheet = new MusicPlayerVolumeWidget(std::move(player), theme, language, options);
    DialogRoute::open(from, sheet);
    return sheet;
}

std::function<void(QWidget*, const std::shared_ptr<MusicPlayer>&, Volume&)>
sceneVolumeSheetOpener(const ThemeColors& theme, const Language& language) {
    // The theme and language are captured by reference, so both must outlive the returned
    // function. The volume is passed on as a pointer and must live as long as the sheet opened for
    // it.
    return [&theme, &language](QWidget* from, const std::shared_ptr<MusicPlayer>& player,
                               Volume& volume) {
        openVolumeSheet(from, player, theme, language, {.reg = -1, .sceneVolume = &volume});
    };
}

} // namespace halvoro

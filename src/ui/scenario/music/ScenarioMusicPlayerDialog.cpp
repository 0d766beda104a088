/*
 * Edits what a scene does with one music player: play from a folder or an online playlist, stop,
 * or only set the sound. Choices are written into the shared ScenarioMusic as they are made, not
 * at saving, and each handler ends in redraw(), which derives all visibility and texts from that
 * state. Input and master volume also go to the player at once, so the sound can be judged while
 * choosing. Saving takes the player's volume into the scene's music, syncs it with the building's
 * scenario and hands it to the callback after closing.
 */
#include "ui/scenario/music/ScenarioMusicPlayerDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/ScenarioMusic.h"
#include "ui/items/musicplayer/PlayModeSymbol.h"
#include "ui/scenario/music/ScenarioMusicOfflineDialog.h"
#include "ui/scenario/music/ScenarioMusicOnlineDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kMusicRowIcon = 24;
constexpr int kMusicCardIcon = 30;
// The master slider runs from 0 to this, and redraw() caps what it shows at the same number.
constexpr int kMasterSteps = 60;

// The dialogs' own words, in Persian in every language.
const char* const kSetVolume = "تنظیم صدا";
const char* const kPlayAudioCommand = "فرمان پخش صوت";
const char* const kPlayState = "حالت پخش";
const char* const kPlay = "پخش";
const char* const kStop = "توقف";
const char* const kOfflineSource = "سورس آفلاین : ";
const char* const kOnlinePlaylist = "پلی لیست آنلاین : ";
const char* const kInput = "ورودی : ";
const char* const kChooseInput = "ورودی مورد نظر را انتخاب کنید";
const char* const kVolumeAndPlayback = "تنظیمات صدا و پخش";
const char* const kMemoryCard = "کارت حافظه";

QString persian(const char* text) {
    return QString::fromUtf8(text);
}

// A row button: an icon, then its label and what it shows, in the reading direction.
QPushButton* rowButton(Symbol symbol, const QString& label, QLabel*& shown,
                       const ThemeColors& theme) {
    auto* button = new QPushButton;
    theme.simpleButtonStyle.applyTo(*button);
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(new SymbolView(symbol, theme.textColor, kMusicRowIcon));
    auto* caption = new QLabel(label);
    // Handed back through the reference, so that redraw() can rewrite the value without touching
    // the caption.
    shown = new QLabel;
    for (QLabel* text : {caption, shown}) {
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    }
    row->addWidget(caption);
    // The stretch gives this label the spare width, so a widget added to the row later sits at its
    // far end.
    row->addWidget(shown, 1);
    return button;
}

// No style is applied here: redraw() gives the accent style to the selected one of the two buttons
// and the simple style to the other.
QPushButton* stateButton(Symbol symbol, const QString& label, const ThemeColors& theme) {
    auto* button = new IconTextButton(symbolIcon(symbol, theme.textColor, kMusicRowIcon), label);
    button->setIconSize(QSize(kMusicRowIcon, kMusicRowIcon));
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The widgets that the base class needs at its construction, made beforehand so that the
// constructor body can still reach them.
struct ScenarioMusicPlayerDialog::Controls {
    QToolButton* save;
    QWidget* body;
};

ScenarioMusicPlayerDialog::ScenarioMusicPlayerDialog(std::shared_ptr<MusicPlayer> player,
                                                     std::shared_ptr<ScenarioMusic> music,
                                                     OnSave onSave, bool volumeOnly,
                                                     const ScenarioMusicParts& parts)
    : ScenarioMusicPlayerDialog(
          std::move(player), std::move(music), std::move(onSave), volumeOnly, parts,
          Controls{symbolButton(Symbol::CheckCircle, parts.theme.textColor, kMusicCardIcon, {}),
                   new QWidget}) {}

// Any stored state other than kPlay, kVolumeOnly included, starts with Stop selected. `music` is
// shared with the caller, who sees each edit even if the dialog is closed without saving.
ScenarioMusicPlayerDialog::ScenarioMusicPlayerDialog(std::shared_ptr<MusicPlayer> player,
                                                     std::shared_ptr<ScenarioMusic> music,
                                                     OnSave onSave, bool volumeOnly,
                                                     const ScenarioMusicParts& parts,
                                                     Controls controls)
    : FollowsItems<BaseDialogStructure>(
          controls.body,
          Options{.title = persian(volumeOnly ? kSetVolume : kPlayAudioCommand),
                  .leftBar = {controls.save}},
          parts.theme),
      player_(std::move(player)), music_(std::move(music)), onSave_(std::move(onSave)),
      volumeOnly_(volumeOnly), parts_(parts),
      playSelected_(music_->playState == ScenarioMusic::kPlay), save_(controls.save) {
    const ThemeColors& theme = parts.theme;
    auto* column = new QVBoxLayout(controls.body);
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(12);

    stateRow_ = new QWidget;
    auto* state = new QHBoxLayout(stateRow_);
    state->setContentsMargins(0, 0, 0, 0);
    auto* stateLabel = new QLabel(persian(kPlayState));
    stateLabel->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    play_ = stateButton(Symbol::PlayArrow, persian(kPlay), theme);
    stop_ = stateButton(Symbol::Stop, persian(kStop), theme);
    state->addWidget(stateLabel);
    state->addStretch(1);
    state->addWidget(play_);
    state->addWidget(stop_);
    connect(play_, &QPushButton::clicked, this, [this] { selectPlay(true); });
    connect(stop_, &QPushButton::clicked, this, [this] { selectPlay(false); });
    column->addWidget(stateRow_);

    folder_ = rowButton(Symbol::Folder, persian(kOfflineSource), folderText_, theme);
    connect(folder_, &QPushButton::clicked, this, [this] {
        // The callback runs from another dialog, by which time this one may be gone; the guarded
        // pointer turns null then.
        QPointer<ScenarioMusicPlayerDialog> self(this);
        DialogRoute::open(this, new ScenarioMusicOfflineDialog(player_, parts_, [self] {
                              if (!self) return;
                              // The folder is read from the player only now, after the choice was
                              // confirmed, as the callback carries no path.
                              self->music_->dir = self->player_->sdPath;
                              self->redraw();
                          }));
    });
    column->addWidget(folder_);

    onlineRow_ = new QWidget;
    auto* onlineLine = new QHBoxLayout(onlineRow_);
    onlineLine->setContentsMargins(0, 0, 0, 0);
    // rowButton() needs a label to fill in, but this row's stays empty: a check mark shows that a
    // list is chosen, and the label only pushes it to the end.
    QLabel* onlineText = nullptr;
    online_ = rowButton(Symbol::Cloud, persian(kOnlinePlaylist), onlineText, theme);
    onlineChosen_ = new SymbolView(Symbol::CheckCircle, theme.accent, kMusicRowIcon);
    online_->layout()->addWidget(onlineChosen_);
    clearOnline_ = symbolButton(Symbol::Delete, theme.textColor, kMusicRowIcon, {});
    onlineLine->addWidget(online_, 1);
    onlineLine->addWidget(clearOnline_);
    connect(online_, &QPushButton::clicked, this, [this] {
        QPointer<ScenarioMusicPlayerDialog> self(this);
        DialogRoute::open(this,
                          new ScenarioMusicOnlineDialog(
                              player_, parts_, [self](std::int64_t listId, const std::string&) {
                                  if (!self) return;
                                  // Replaces whatever was chosen before, so a scene gets one
                                  // playlist from here. redraw() takes a non-empty list as
                                  // "chosen".
                                  self->music_->onlineMusics = {ScenarioOnlineMusic{listId, 1}};
                                  self->redraw();
                              }));
    });
    connect(clearOnline_, &QToolButton::clicked, this, [this] {
        music_->onlineMusics.clear();
        redraw();
    });
    column->addWidget(onlineRow_);

    input_ = rowButton(Symbol::Input, persian(kInput), inputText_, theme);
    connect(input_, &QPushButton::clicked, this, [this] { chooseInput(); });
    column->addWidget(input_);

    heading_ = new QLabel(persian(kVolumeAndPlayback));
    // Without AlignAbsolute, Qt would mirror AlignRight to the left in a right-to-left layout.
    heading_->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    heading_->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(theme.textColor.name()));
    column->addWidget(heading_);

    card_ = roundedPanel(theme.fieldBackground, 12);
    auto* cardRow = new QHBoxLayout(card_);
    cardRow->setContentsMargins(12, 8, 12, 8);
    // Left to right whatever the language: the master slider, the equalizer, the play mode.
    card_->setLayoutDirection(Qt::LeftToRight);
    master_ = new QSlider(Qt::Horizontal);
    master_->setRange(0, kMasterSteps);
    master_->setSingleStep(1);
    master_->setPageStep(1);
    // Fires for the user's moves only, because redraw() sets the value with signals blocked;
    // opening the dialog therefore sends nothing to the player.
    connect(master_, &QSlider::valueChanged, this, [this](int value) { moveMaster(value); });
    equalizer_ = symbolButton(Symbol::Equalizer, theme.textColor, kMusicCardIcon, {});
    equalizer_->setEnabled(bool(parts_.openVolumeSheet));
    connect(equalizer_, &QToolButton::clicked, this, [this] {
        // The sheet gets the scene's own volume, yet save() overwrites that with the player's, so
        // a change made there lasts only if it reached the player as well.
        if (parts_.openVolumeSheet) parts_.openVolumeSheet(this, player_, music_->volume);
    });
    playMode_ = new QToolButton;
    playMode_->setAutoRaise(true);
    playMode_->setIconSize(QSize(kMusicCardIcon, kMusicCardIcon));
    playMode_->setCursor(Qt::PointingHandCursor);
    connect(playMode_, &QToolButton::clicked, this, [this] {
        music_->advancePlayMode();
        redraw();
    });
    cardRow->addWidget(master_, 1);
    cardRow->addWidget(equalizer_);
    cardRow->addWidget(playMode_);
    column->addWidget(card_);
    // Takes up the room of hidden rows, keeping the visible ones together at the top.
    column->addStretch(1);

    connect(save_, &QToolButton::clicked, this, [this] { save(); });
    follow(*player_);
    // Must come after all the widgets are built, since redraw() uses nearly every one of them.
    redraw();
}

// A 1000 × 700 window gives min(500, 400) × min(560, 800) = 400 × 560; a 600 × 1200 one gives 300
// × 800.
QSizeF ScenarioMusicPlayerDialog::dialogSize(QSizeF window) {
    return QSizeF(std::min(window.width() / 2, 400.0), std::min(window.height() * 0.8, 800.0));
}

QRect ScenarioMusicPlayerDialog::placement(QSize area) const {
    return BaseDialogStructure::placed(area, dialogSize(area));
}

// Puts the memory card's name in place of "/1": "/1/Music" is shown as that name followed by
// "/Music". Only the text shown changes; `dir` keeps the real path.
QString ScenarioMusicPlayerDialog::folderText(const std::string& dir) {
    return QString::fromStdString(dir).replace(QStringLiteral("/1"), persian(kMemoryCard));
}

// Can be called at any time, as it only reads the state and sets widgets. Play shows every
// section, Stop leaves just the state row, and volume-only hides the state and source rows but
// keeps the input, heading and sound card.
void ScenarioMusicPlayerDialog::redraw() {
    const ThemeColors& theme = parts_.theme;
    stateRow_->setVisible(!volumeOnly_);
    (playSelected_ ? theme.accentButtonStyle : theme.simpleButtonStyle).applyTo(*play_);
    (playSelected_ ? theme.simpleButtonStyle : theme.accentButtonStyle).applyTo(*stop_);
    const bool playing = !volumeOnly_ && playSelected_;
    folder_->setVisible(playing);
    folderText_->setText(folderText(music_->dir));
    onlineRow_->setVisible(playing);
    const bool listChosen = !music_->onlineMusics.empty();
    onlineChosen_->setVisible(listChosen);
    clearOnline_->setVisible(listChosen);
    // Volume-only counts as having sound even though Play is not selected there.
    const bool sound = playSelected_ || volumeOnly_;
    input_->setVisible(sound);
    inputText_->setText(QString::fromStdString(music_->volume.getInputName(music_->volume.input)));
    heading_->setVisible(sound);
    card_->setVisible(sound);
    {
        // Without the blocker, setting the slider would run moveMaster(), which sends a command
        // and redraws again. A volume of 75 would be shown as 60 through the cap, and must not be
        // written back as 60.
        const QSignalBlocker quiet(master_);
        master_->setValue(int(std::min<std::int64_t>(music_->volume.masterLinear(), kMasterSteps)));
    }
    // The scene's own play mode wins; until it has one, the player's current mode is shown.
    const PlayModeType mode = music_->getPlayModeType().value_or(player_->playMode);
    playMode_->setIcon(symbolIcon(playModeSymbol(mode), theme.textColor, kMusicCardIcon));
    playMode_->setProperty("playMode", int(mode));
}

// Sets the flag that redraw() reads together with the stored state, so the two agree. The player
// itself is not started or stopped.
void ScenarioMusicPlayerDialog::selectPlay(bool play) {
    playSelected_ = play;
    music_->playState = play ? ScenarioMusic::kPlay : ScenarioMusic::kStop;
    redraw();
}

void ScenarioMusicPlayerDialog::chooseInput() {
    // The choices come from the player's volume, not the scene's, and are copied into a vector for
    // the picker.
    const std::vector<VolumeInput> inputs(player_->volume.inputs.begin(),
                                          player_->volume.inputs.end());
    QPointer<ScenarioMusicPlayerDialog> self(this);
    openDialog(this,
               new PickerDialog<VolumeInput>(
                   persian(kChooseInput), inputs,
                   [](const VolumeInput& input) { return QString::fromStdString(input.name); },
                   [self](const VolumeInput& input) {
                       if (!self) return;
                       // Both volumes change together: the scene's feeds the text shown, the
                       // player's is what save() keeps. The command follows the assignment, so
                       // that the player already holds the new input when it is sent.
                       self->player_->volume.input = input.id;
                       self->music_->volume.input = input.id;
                       self->player_->sendSetOptionCommand();
                       self->redraw();
                   }),
               parts_.theme);
}

// Takes a slider position from 0 to 60. The closing redraw() reads the value back from the scene's
// volume, so the slider settles on what was really stored.
void ScenarioMusicPlayerDialog::moveMaster(int linear) {
    music_->volume.setMasterLog(linear);
    player_->volume.setMasterLog(linear);
    player_->sendSetOptionCommand();
    redraw();
}

void ScenarioMusicPlayerDialog::save() {
    // Volume-only music names no folder and has a state of its own. This is set before the sync
    // and the callback below, so both get the finished object.
    if (volumeOnly_) {
        music_->dir.clear();
        music_->playState = ScenarioMusic::kVolumeOnly;
    }
    // The sound the player was left with here, its input names included.
    music_->volume = player_->volume;
    // A player without a building, or a building without a scenario, skips only the sync; the save
    // itself goes on.
    if (Building* building = player_->getBuilding(); building && building->scenario)
        building->scenario->syncMusic(music_);
    player_->updateViews();
    // Callback and music are captured by value, so the closure needs nothing from this dialog once
    // it is closed. An empty callback is allowed.
    DialogRoute::closeThen(this, [onSave = onSave_, music = music_] {
        if (onSave) onSave(music);
    });
}

} // namespace halvoro

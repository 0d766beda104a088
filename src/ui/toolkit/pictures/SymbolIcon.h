#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <functional>

class QToolButton;

namespace halvoro {

// The toolkit's line symbols, drawn in one colour at any size.
enum class Symbol {
    Edit,
    Assignment,
    Share,
    Refresh,
    Add,
    Delete,
    Help,
    Backup,
    Apps,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Pause,
    // A window with an arrow leaving it: open elsewhere.
    OpenInNew,
    // A map's pin over a place.
    LocationPin,
    // A console window with a prompt: raw data.
    Terminal,
    // A crescent moon: asleep.
    Bedtime,
    // A speedometer.
    Speed,
    // An open bin drawn in outline.
    DeleteOutline,
    // Music: play, stop, a folder, a cloud, an input plug, three level bars, the play modes.
    PlayArrow,
    Stop,
    Folder,
    Cloud,
    Input,
    Equalizer,
    Repeat,
    RepeatOne,
    Shuffle,
    // A tick in a disc: chosen.
    CheckCircle,
    // A stopwatch: a delay; struck through: none.
    Timer,
    TimerOff,
    // A remote's keys: the power switch, minus, a speaker struck through.
    Power,
    Remove,
    VolumeOff,
    // Two chain links: bound to something.
    Link,
    // Two sheets, one over the other: a copy.
    Copy,
    // A floppy disk: save.
    Save,
    // Three sliders: adjust.
    Tune,
    // The music page: skipping a track back and on, a note, a person, a list with a note, a
    // magnifier, a heart, a house, the Bluetooth rune, a memory card, a computer's screen, three
    // dots one over the other (more).
    SkipPrevious,
    SkipNext,
    MusicNote,
    Person,
    QueueMusic,
    Search,
    Favorite,
    Home,
    Bluetooth,
    SdCard,
    Computer,
    MoreVert,
    // What plays: a speaker, fetch to the card and fetched, a heart in outline, a list with a plus.
    VolumeUp,
    Download,
    DownloadDone,
    FavoriteBorder,
    PlaylistAdd,
    PlaylistRemove,
    Close,
    // A film camera: a recording camera; a screen with lines of a list: a video recorder.
    Videocam,
    Dvr,
    // A QR code's three eyes and modules; a clipboard with a sheet: paste.
    QrCode,
    ContentPaste,
    // A calendar's page: a date to pick.
    Calendar,
    // A ringed cross hair: find this one; a cloud with an arrow up: send upwards.
    GpsFixed,
    CloudUpload,
    // A box with a lid and a down arrow: a stored copy; a dashed square round a square: all of
    // a list; an empty check box: none of it; a screen and a phone: boards; the same with a
    // knob: other devices.
    Archive,
    SelectAll,
    CheckBoxOutlineBlank,
    Devices,
    DevicesOther,
    // A zigzag line rising: a chart; three bullets with their lines: a list.
    ShowChart,
    ViewList,
};

QIcon symbolIcon(Symbol symbol, const QColor& colour, int size);

// One symbol at a fixed size, taking no input; it names the symbol it shows.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(Symbol symbol, const QColor& colour, int size, QWidget* parent = nullptr);
    // Showing `icon`, drawn beforehand as `symbol` at `size`: views of one look share one drawing.
    SymbolView(Symbol symbol, QIcon icon, int size, QWidget* parent = nullptr);
    Symbol symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol symbol_;
    QIcon icon_;
};

// A flat header button showing `symbol` at `size` that runs `action` when pressed.
QToolButton* symbolButton(Symbol symbol, const QColor& colour, int size,
                          std::function<void()> action);
// The same button showing `icon` at `size` without a style sheet of its own: for the many buttons
// of a list, which one sheet on the list makes flat (see kFlatSymbolButtonRule).
QToolButton* sheetlessSymbolButton(const QIcon& icon, int size, std::function<void()> action);
// The rule that makes a symbol button flat, for a sheet that names the buttons it is for.
inline constexpr char kFlatSymbolButtonRule[] = "{ border: none; padding: 6px; }";

} // namespace halvoro

/*
 * Shows the songs, artists and folders of this computer as tabs over one MusicDeviceController,
 * and sends the user's actions back to it. State flows one way: a click calls the controller, its
 * changed signal runs redraw, and redraw copies the controller's lists, selection and scan
 * progress into the widgets. The view itself keeps the shown tab, the press in progress and copies
 * of the folder lists, which spare it rebuilding rows that have not changed. Column counts follow
 * the width, so a resize lays out the grids and the folder rows again.
 */
#include "ui/music/local/MusicDeviceView.h"

#include "core/services/music/local/MusicDeviceController.h"
#include "ui/music/local/DeviceTiles.h"
#include "ui/music/local/FolderPicker.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace halvoro {

namespace {

// The grids: one column per 200 of width (rounded up), tiles 0.8 as wide as high; the folder
// rows one column per 400, 5 times as wide as high.
constexpr int kDeviceSongColumnWidth = 200;
// Width divided by height, so a tile's height is its width divided by this.
constexpr double kDeviceSongTileShape = 0.8;
constexpr int kDeviceFolderColumnWidth = 400;
constexpr int kDeviceFolderRowShape = 5;
constexpr int kDeviceBarHeight = 40;

// Rounds up, so a column is at most perColumn wide: 850 at 200 per column gives 4.25, thus 5
// columns. A width of 0 still gives 1, which keeps the callers' divisions valid.
int deviceColumns(int width, int perColumn) {
    return std::max(1, int(std::ceil(double(width) / perColumn)));
}

QToolButton* deviceIconButton(const QIcon& icon, const QString& tip) {
    auto* button = new QToolButton;
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

// A picture of the assets in one colour, as the bar's other icons are.
QIcon deviceTinted(const QString& picture, const QColor& colour) {
    QPixmap pixmap = QIcon(picture).pixmap(QSize(48, 48));
    QPainter painter(&pixmap);
    // SourceIn keeps the picture's alpha and replaces its colour, so the fill below takes the
    // picture's shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    painter.end();
    return QIcon(pixmap);
}

QLabel* deviceCentredText(const QString& text, const ThemeColors& theme) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.secondaryText);
    label->setPalette(palette);
    return label;
}

} // namespace

// Builds the widgets once; later changes go through redraw, which shows, hides and fills them. The
// device, picker and theme are kept by reference and must outlive the view.
MusicDeviceView::MusicDeviceView(MusicDeviceController& device, FolderPicker& picker,
                                 const ThemeColors& theme, Language language, QWidget* parent)
    : QWidget(parent), device_(device), picker_(picker), theme_(theme), language_(language),
      songTiles_(new DeviceTilesModel(this)), artistTiles_(new DeviceTilesModel(this)),
      hold_(new QTimer(this)) {
    setObjectName(QStringLiteral("musicDeviceView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The tab's actions, at the bar's end.
    auto* bar = new QWidget;
    bar->setFixedHeight(kDeviceBarHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(10, 0, 10, 0);
    barRow->addStretch();
    songActions_ = new QWidget;
    auto* songRow = new QHBoxLayout(songActions_);
    songRow->setContentsMargins(0, 0, 0, 0);
    selectAll_ = deviceIconButton(toolIcon(ToolIcons::selectAll, theme.textColor),
                                  textIn(language, "انتخاب همه", "Select all", "تحديد الكل"));
    upload_ = deviceIconButton(deviceTinted(imagePath(ImagesList::Upload), theme.textColor),
                               textIn(language, "آپلود", "Upload", "رفع"));
    play_ = deviceIconButton(symbolIcon(Symbol::PlayArrow, theme.textColor, 24),
                             textIn(language, "پخش", "Play", "تشغيل"));
    selectedCount_ = new QPushButton;
    selectedCount_->setIcon(toolIcon(ToolIcons::close, Qt::white, 14));
    selectedCount_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; "
                                                 "border-radius: 10px; padding: 4px 10px; }")
                                      .arg(cssColor(kIndigo)));
    // The casts give the list one element type, which the loop needs to deduce it from three kinds
    // of button pointer.
    for (QWidget* action : {static_cast<QWidget*>(selectAll_), static_cast<QWidget*>(upload_),
                            static_cast<QWidget*>(play_), static_cast<QWidget*>(selectedCount_)})
        songRow->addWidget(action);
    connect(selectAll_, &QToolButton::clicked, this, [this] { device_.selectAll(); });
    connect(upload_, &QToolButton::clicked, this, [this] { device_.showSdCard(); });
    connect(play_, &QToolButton::clicked, this, [this] { device_.playSelected(); });
    // The count doubles as the way out of selection: clicking it ends the selection mode.
    connect(selectedCount_, &QPushButton::clicked, this, [this] { device_.endSelection(); });
    barRow->addWidget(songActions_);
    folderActions_ = new QWidget;
    auto* folderRow = new QHBoxLayout(folderActions_);
    folderRow->setContentsMargins(0, 0, 0, 0);
    defaultFolders_ = new QPushButton(textIn(language, "پیشفرض", "Default", "Default"));
    addFolder_ = new IconTextButton(symbolIcon(Symbol::Folder, theme.textColor, 20),
                                    textIn(language, "افزودن", "Add", "Add"));
    folderRow->addWidget(defaultFolders_);
    folderRow->addWidget(addFolder_);
    connect(defaultFolders_, &QPushButton::clicked, this, [this] { device_.resetFolders(); });
    connect(addFolder_, &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives no value and leaves the folders as they are.
        if (const auto folder = picker_.pickFolder(this)) device_.addFolder(*folder);
    });
    barRow->addWidget(folderActions_);
    column->addWidget(bar);

    // How far the scan is, while it runs.
    scanStrip_ = new QWidget;
    auto* scanRow = new QHBoxLayout(scanStrip_);
    scanRow->setContentsMargins(10, 0, 10, 0);
    scanText_ = new QLabel;
    scanProgress_ = new QProgressBar;
    scanProgress_->setTextVisible(false);
    scanProgress_->setFixedHeight(8);
    cancelScan_ = new QPushButton(textIn(language, "انصراف", "Cancel", "إلغاء"));
    scanRow->addWidget(scanText_);
    scanRow->addWidget(scanProgress_, 1);
    scanRow->addWidget(cancelScan_);
    connect(cancelScan_, &QPushButton::clicked, this, [this] { device_.cancelScan(); });
    column->addWidget(scanStrip_);

    unreadable_ = new QWidget;
    unreadableRows_ = new QVBoxLayout(unreadable_);
    unreadableRows_->setContentsMargins(10, 0, 10, 0);
    column->addWidget(unreadable_);

    tabs_ = new QStackedWidget;
    const QString noSong =
        textIn(language, "آهنگی وجود ندارد", "There is no song", "There is no song");
    // In both bodies page 0 is the message and page 1 the grid; redraw switches them by these
    // numbers.
    songsBody_ = new QStackedWidget;
    noSongs_ = deviceCentredText(noSong, theme);
    songs_ = tileGrid(songTiles_);
    songsBody_->addWidget(noSongs_);
    songsBody_->addWidget(songs_);
    artistsBody_ = new QStackedWidget;
    noArtistSongs_ = deviceCentredText(noSong, theme);
    artists_ = tileGrid(artistTiles_);
    artistsBody_->addWidget(noArtistSongs_);
    artistsBody_->addWidget(artists_);
    folderGrid_ = new QWidget;
    auto* folderColumn = new QVBoxLayout(folderGrid_);
    folderLayout_ = new QGridLayout;
    folderLayout_->setSpacing(10);
    folderColumn->addLayout(folderLayout_);
    folderColumn->addStretch();
    // The order of adding gives the tab numbers, which redraw compares with songsTab, artistsTab
    // and foldersTab and which showTab receives from outside. The fourth page is a plain text.
    tabs_->addWidget(songsBody_);
    tabs_->addWidget(artistsBody_);
    tabs_->addWidget(folderGrid_);
    tabs_->addWidget(deviceCentredText(
        textIn(language, "مورد علاقه های من", "My Favorites", "My Favorites"), theme));
    column->addWidget(tabs_, 1);

    // A song's tap, and its long press: a press held for as long as a button's, or a right click.
    songs_->viewport()->installEventFilter(this);
    hold_->setSingleShot(true);
    hold_->setInterval(LongPress::kHoldMs);
    connect(hold_, &QTimer::timeout, this, [this] {
        // Set so that the click Qt sends when the button is let go is not also taken as a tap.
        heldLong_ = true;
        device_.longPressSong(std::size_t(heldRow_));
    });
    connect(songs_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The flag stays set until the next press, so the release that ends a long press does
        // nothing more.
        if (heldLong_) return;
        device_.pressSong(std::size_t(index.row()));
    });

    connect(&device_, &MusicDeviceController::changed, this, &MusicDeviceView::redraw);
    // The controller may already hold songs from before this view was made, and no signal will
    // announce those.
    redraw();
}

// Makes a grid without a parent; the stacked widget it is added to takes it over. Its cell size is
// left to layOutGrids, as it depends on the width.
QListView* MusicDeviceView::tileGrid(DeviceTilesModel* model) {
    auto* grid = new QListView;
    grid->setModel(model);
    grid->setItemDelegate(new DeviceTileDelegate(theme_, grid));
    grid->setViewMode(QListView::IconMode);
    grid->setResizeMode(QListView::Adjust);
    // Icon mode lets items be dragged about unless the movement is static.
    grid->setMovement(QListView::Static);
    grid->setUniformItemSizes(true);
    // Selection lives in the controller and comes back as DeviceTile::selected, so the list's own
    // would be a second, conflicting one.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setFrameShape(QFrame::NoFrame);
    // A right click on a song is a long press here, not a request for a menu.
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    grid->setLayoutDirection(layoutDirection());
    return grid;
}

// Out of range numbers go to the nearest tab: with four pages, 7 shows page 3 and -1 shows page 0.
// The redraw is needed because the bar's actions depend on the tab.
void MusicDeviceView::showTab(int tab) {
    tabs_->setCurrentIndex(std::clamp(tab, 0, tabs_->count() - 1));
    redraw();
}

int MusicDeviceView::shownTab() const {
    return tabs_->currentIndex();
}

// Skips layout items that hold no widget. Rows waiting for deletion are not listed, as
// redrawFolders has already taken them out of the layout.
QList<QWidget*> MusicDeviceView::folderRows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < folderLayout_->count(); ++i)
        if (QWidget* row = folderLayout_->itemAt(i)->widget()) rows.append(row);
    return rows;
}

// Tells a tap from a long press on the songs grid. A left press starts the timer and still reaches
// the list, which later emits clicked; a release before the timeout stops the timer, leaving just
// the tap. The filter sits on the viewport because that is where an item view gets its mouse
// events.
bool MusicDeviceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == songs_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QModelIndex index = songs_->indexAt(press->position().toPoint());
            heldLong_ = false;
            // -1 stands for a press beside the tiles; it starts no timer, so the timeout never
            // sees it as a row.
            heldRow_ = index.isValid() ? index.row() : -1;
            if (heldRow_ >= 0 && press->button() == Qt::RightButton) {
                device_.longPressSong(std::size_t(heldRow_));
                // Consumed, so the list does not handle the right press as well.
                return true;
            }
            if (heldRow_ >= 0 && press->button() == Qt::LeftButton) hold_->start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            hold_->stop();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MusicDeviceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutGrids();
    redrawFolders();
}

// Sizes the cells so that whole columns fill the width. At a usable width of 850 there are 5
// columns, each (850 - 1) / 5 = 169 wide and 169 / 0.8 = 211 high, both rounded down. The delegate
// reports this grid size as the size of a tile.
void MusicDeviceView::layOutGrids() {
    for (QListView* grid : {songs_, artists_}) {
        // The list lays its cells out as if its scroll bar were there, until it is.
        const int bar = grid->verticalScrollBar()->isVisible()
                            ? 0
                            : grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        const int width = grid->viewport()->width() - bar;
        // A grid with no room yet keeps its former cell size.
        if (width <= 0) continue;
        const int columns = deviceColumns(width, kDeviceSongColumnWidth);
        // A pixel spare, or the last column wraps.
        const int tileWidth = (width - 1) / columns;
        grid->setGridSize(QSize(tileWidth, int(tileWidth / kDeviceSongTileShape)));
    }
}

// Copies the whole state of the controller into the widgets, whatever has changed, so it may run
// at any time and repeatedly. The steps that would be costly or disturbing guard themselves: the
// tile models append where they can, and the message and folder rows are rebuilt on a difference.
void MusicDeviceView::redraw() {
    const auto& found = device_.songs();
    std::vector<DeviceTile> songTiles;
    songTiles.reserve(found.size());
    // Tiles stay in the controller's order with none left out, because pressSong and longPressSong
    // are given the row as the song's number.
    for (const LocalSong& song : found)
        songTiles.push_back(
            {QString::fromStdString(song.song.path), QString::fromStdString(song.song.name),
             QString::fromStdString(song.song.artist), song.song.attachedPicture, song.selected});
    songTiles_->setTiles(std::move(songTiles));
    std::vector<DeviceTile> artistTiles;
    for (const DeviceArtist& artist : device_.artists()) {
        const QString name = QString::fromStdString(artist.name);
        // The name is both key and label; an artist has no subtitle here and is never selected.
        artistTiles.push_back({name, name, {}, artist.image, false});
    }
    artistTiles_->setTiles(std::move(artistTiles));
    songsBody_->setCurrentIndex(found.empty() ? 0 : 1);
    // Depends on the songs, as the artists tab shows the same "no song" message.
    artistsBody_->setCurrentIndex(found.empty() ? 0 : 1);

    const int tab = tabs_->currentIndex();
    songActions_->setVisible(tab == songsTab || tab == artistsTab);
    folderActions_->setVisible(tab == foldersTab);
    const std::size_t selected = device_.selectedCount();
    // Selection mode with nothing selected hides the upload, play and count buttons too.
    const bool withSelection = device_.selectionMode() && selected > 0;
    upload_->setVisible(withSelection);
    play_->setVisible(withSelection);
    selectedCount_->setVisible(withSelection);
    selectedCount_->setText(QString::number(selected));

    scanStrip_->setVisible(device_.scanning());
    // At least 1, because Qt shows a bar with the range 0 to 0 as a busy animation.
    scanProgress_->setRange(0, int(std::max<qint64>(device_.scanTotal(), 1)));
    scanProgress_->setValue(int(device_.scanDone()));
    scanText_->setText(textIn(language_, "در حال خواندن آهنگ‌ها: %1 از %2",
                              "Reading songs: %1 of %2", "جارٍ قراءة الأغاني: %1 من %2")
                           .arg(device_.scanDone())
                           .arg(device_.scanTotal()));
    // Rebuilt when the list differs, not at each change signal, of which a scan may send many.
    if (device_.unreadableFolders() != shownUnreadable_) {
        shownUnreadable_ = device_.unreadableFolders();
        while (QLayoutItem* old = unreadableRows_->takeAt(0)) {
            // takeAt hands over the layout item but does not delete its widget, so both are
            // deleted. Deleting at once is fine for these rows, which hold labels and no button
            // that could be running this.
            delete old->widget();
            delete old;
        }
        // The message and the path apart: a path drawn inside a sentence of the other direction
        // would lose its leading "/" to the sentence's end.
        for (const QString& folder : shownUnreadable_) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* message =
                new QLabel(textIn(language_, "این پوشه قابل خواندن نیست:",
                                  "This folder cannot be read:", "لا يمكن قراءة هذا المجلد:"));
            QPalette errorPalette = message->palette();
            errorPalette.setColor(QPalette::WindowText, theme_.errorText);
            message->setPalette(errorPalette);
            line->addWidget(message);
            auto* path = new QLabel(folder);
            path->setPalette(errorPalette);
            path->setLayoutDirection(Qt::LeftToRight);
            // Keeps a folder name that looks like markup from being rendered as rich text.
            path->setTextFormat(Qt::PlainText);
            // Beside the message, on the side the line goes on.
            path->setAlignment(
                Qt::AlignAbsolute | Qt::AlignVCenter |
                (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
            line->addWidget(path, 1);
            unreadableRows_->addWidget(row);
        }
    }
    unreadable_->setVisible(!shownUnreadable_.isEmpty());
    redrawFolders();
}

// Rebuilds the folder rows when the folders or the number of columns changed, and otherwise
// returns early, so calls from redraw and from a resize cost little.
void MusicDeviceView::redrawFolders() {
    const int columns = deviceColumns(std::max(1, folderGrid_->width()), kDeviceFolderColumnWidth);
    if (device_.folders() == shownFolders_ && columns == folderColumns_) return;
    shownFolders_ = device_.folders();
    folderColumns_ = columns;
    // Later: the row's own delete button may be what runs this.
    while (QLayoutItem* old = folderLayout_->takeAt(0)) {
        // The old row lives on until control returns to the event loop; hidden, it does not show
        // through the new rows meanwhile.
        old->widget()->hide();
        old->widget()->deleteLater();
        delete old;
    }
    // Takes a gap of 10 beside and between the columns: a width of 850 gives 3 columns of (850 -
    // 40) / 3 = 270, and so rows 270 / 5 = 54 high. Narrow rows are kept at 40 or more.
    const int rowWidth = (std::max(1, folderGrid_->width()) - 10 * (columns + 1)) / columns;
    for (int i = 0; i < shownFolders_.size(); ++i) {
        const QString folder = shownFolders_[i];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("deviceFolderRow"));
        row->setFixedHeight(std::max(40, rowWidth / kDeviceFolderRowShape));
        auto* line = new QHBoxLayout(row);
        line->addWidget(new SymbolView(Symbol::Folder, theme_.textColor, 24));
        line->addWidget(new ElidedLabel(folder), 1);
        // The path is captured by value, so the button still names its own folder when the list
        // has since changed or shifted.
        line->addWidget(symbolButton(Symbol::Delete, theme_.textColor, 24,
                                     [this, folder] { device_.deleteFolder(folder); }));
        // Fills row by row: with 3 columns, folder 4 lands in row 1, column 1.
        folderLayout_->addWidget(row, i / columns, i % columns);
    }
}

} // namespace halvoro

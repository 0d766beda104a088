/*
 * Shows a building's scenarios as a scrolling grid of tiles and opens a small dialog to edit or
 * delete one. ScenarioDialog rebuilds its tiles from the building's list when it opens, when its
 * timer fires, when scenes are listed and after a restore, so a tile and its press state last only
 * until the next rebuild. A click runs the tile's scene, while a long press or right click opens
 * ScenarioEditDialog where adding is allowed. Commands go out through the context's actions, and
 * the grid reads the shared Building anew at each redraw.
 */
#include "ui/scenario/ScenarioDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/session/Auth.h"
#include "core/services/ScenarioActions.h"
#include "core/services/ScenarioManagement.h"
#include "core/support/Clock.h"
#include "core/support/ClockTimer.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTransform>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kColumns = 3;
constexpr int kScenarioDialogSpacing = 10;
constexpr qreal kScenarioDialogTileAspect = 0.7;
constexpr int kScenarioDialogHeaderIcon = 30;
// The wait between the end of a restore and the redraw with its message.
constexpr int kRestoreRedrawMs = 1000;
constexpr int kEditRadius = 12;
// Said after a restore, in Persian whatever the language.
const char* const kRestored = "سناریو با موفقیت بازیابی شد.";

const QSizeF kListSize(450, 1000);

// Draws the icon turned about its middle. The picture is asked for at twice the density, but the
// painter counts in logical units, so the centre is (15, 15) and not (30, 30).
QIcon turned(const QIcon& icon, qreal degrees) {
    const QPixmap source =
        icon.pixmap(QSize(kScenarioDialogHeaderIcon, kScenarioDialogHeaderIcon), 2.0);
    QPixmap out(source.size());
    out.setDevicePixelRatio(source.devicePixelRatio());
    // A new pixmap starts with undefined contents, which would show wherever the turned picture
    // leaves a corner free.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(kScenarioDialogHeaderIcon / 2.0, kScenarioDialogHeaderIcon / 2.0);
    painter.translate(centre);
    painter.rotate(degrees);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, source);
    return QIcon(out);
}

} // namespace

// Outside touch panel mode adding is open to everyone. On a panel it needs a user with a panel
// configuration that enables scenarios; a missing user or configuration counts as no. Tiles ask
// this for their edit dialog too.
bool ScenarioDialogContext::addingAllowed() const {
    if (!auth.touchPanelMode) return true;
    const User* user = auth.user.get();
    return user && user->tpConfig && user->tpConfig->scenario == TouchPanelScenarioAccess::Enable;
}

// --- ScenarioView

ScenarioView::ScenarioView(std::shared_ptr<Scenario> scene, std::shared_ptr<Building> building,
                           const ScenarioDialogContext& context, QWidget* parent)
    : QWidget(parent), scene_(std::move(scene)), building_(std::move(building)), context_(context),
      button_(new QPushButton) {
    context_.theme.zeroPaddingButtonStyle.applyTo(*button_);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* inButton = new QVBoxLayout(button_);
    inButton->setContentsMargins(12, 12, 12, 12);
    inButton->addWidget(new AssetImage(ImagesList::Scenario, QSize()));
    auto* name = new FittedLabel(QString::fromStdString(scene_->name), 16, context.theme.textColor);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(button_, 1);
    column->addWidget(name);
    // Right presses are handled in `eventFilter`, so neither the button nor a parent should answer
    // them with a context menu.
    button_->setContextMenuPolicy(Qt::PreventContextMenu);
    button_->installEventFilter(this);
    connect(button_, &QPushButton::clicked, this, [this] {
        // Releasing the button after a hold still clicks it, and the scene must not run then. The
        // next left press clears the flag.
        if (longPressed_) return;
        context_.actions.run(*scene_, *building_);
    });
}

// Tells a long press from a click by numbering presses. From a `press_` of 4, a press makes it 5,
// its release 6 and a second press 7, so the first press's timer, which holds 5, finds another
// number and does nothing.
bool ScenarioView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_) {
        // Only a press is a mouse event here; anything else is not read as one.
        const Qt::MouseButton pressed = event->type() == QEvent::MouseButtonPress
                                            ? static_cast<QMouseEvent*>(event)->button()
                                            : Qt::NoButton;
        if (pressed == Qt::LeftButton) {
            longPressed_ = false;
            const int press = ++press_;
            QPointer<ScenarioView> self(this);
            context_.clock.singleShot(kLongPressMs, [self, press] {
                // A redraw may delete the tile before the timer fires, hence the guarded pointer.
                // `isDown` is false once the pointer has been dragged off the button, which
                // cancels the long press.
                if (self && self->press_ == press && self->button_->isDown()) self->longPress();
            });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            ++press_;
        } else if (pressed == Qt::RightButton) {
            // A right press counts as a long press at once, and the button never sees it.
            longPress();
            return true;
        }
    }
    // Left presses and releases are only watched here and go on to the button, which needs them to
    // click.
    return QWidget::eventFilter(watched, event);
}

void ScenarioView::longPress() {
    // Set before the permission is checked, so that a hold does not run the scene on release even
    // where editing is not allowed.
    longPressed_ = true;
    if (!context_.addingAllowed()) return;
    DialogRoute::open(this, new ScenarioEditDialog(scene_, building_, context_));
}

// --- ScenarioDialog

struct ScenarioDialog::Header {
    // The buttons are made before the dialog exists: they reach the screen through
    // `options.leftBar`, and the dialog connects them through these pointers.
    QToolButton* backup;
    QToolButton* help;
    QToolButton* refresh;
    // Null where adding is not allowed; test it before use.
    QToolButton* add;
    BaseDialogStructure::Options options;
};

// The base class wants its options, bar buttons included, when it is constructed. The header is
// therefore built first and handed to the other constructor, which can pass the options down and
// still keep the buttons.
ScenarioDialog::ScenarioDialog(std::shared_ptr<Building> building,
                               const ScenarioDialogContext& context)
    : ScenarioDialog(std::move(building), context, [&] {
          const QColor& colour = context.theme.textColor;
          Header header{symbolButton(Symbol::Backup, colour, 26, {}),
                        symbolButton(Symbol::Help, colour, 26, {}),
                        symbolButton(Symbol::Refresh, colour, kScenarioDialogHeaderIcon, {}),
                        context.addingAllowed()
                            ? symbolButton(Symbol::Add, colour, kScenarioDialogHeaderIcon, {})
                            : nullptr,
                        {}};
          header.options.title = uiText(AppLocalizations(context.language).scenarios());
          header.options.portraitSize = kListSize;
          header.options.landscapeSize = kListSize;
          header.options.leftBar = {header.backup, header.help, header.refresh};
          if (header.add) header.options.leftBar << header.add;
          auto* gap = new QWidget;
          gap->setFixedWidth(10);
          header.options.leftBar << gap;
          return header;
      }()) {}

// The scroll area goes to the base as its content and is fetched back through `content()`, which
// is why the static cast holds.
ScenarioDialog::ScenarioDialog(std::shared_ptr<Building> building,
                               const ScenarioDialogContext& context, Header header)
    : BaseDialogStructure(new QScrollArea, header.options, context.theme),
      building_(std::move(building)), context_(context),
      scroll_(static_cast<QScrollArea*>(content())), grid_(new QWidget),
      gridLayout_(new QGridLayout(grid_)), backup_(header.backup), help_(header.help),
      refresh_(header.refresh), add_(header.add), turn_(new QVariantAnimation(this)),
      timer_(std::make_unique<ClockTimer>(context.clock)) {
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                          "{ background: transparent; }"));
    // The scroll area is not told to resize its widget, so the grid has just the size that
    // `placeTiles` gives it.
    scroll_->setWidget(grid_);
    // Resizes of the viewport arrive in `eventFilter`, which fits the tiles to the new width.
    scroll_->viewport()->installEventFilter(this);
    gridLayout_->setContentsMargins(kScenarioDialogSpacing, kScenarioDialogSpacing,
                                    kScenarioDialogSpacing, kScenarioDialogSpacing);
    gridLayout_->setSpacing(kScenarioDialogSpacing);
    gridLayout_->setAlignment(Qt::AlignTop);

    // Every step of the turn starts from this first icon. Turning the icon last shown would add
    // the angles up and blur the picture further each time.
    const QIcon refreshIcon = refresh_->icon();
    turn_->setDuration(kTurnMs);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this, refreshIcon](const QVariant& v) {
        refresh_->setIcon(turned(refreshIcon, v.toReal()));
    });
    connect(refresh_, &QToolButton::clicked, this, [this] {
        // Starting an animation that already runs has no effect, so it is stopped first and a
        // second press begins the turn again from 0.
        turn_->stop();
        turn_->start();
        context_.actions.requestList(*building_);
    });
    connect(help_, &QToolButton::clicked, this, [this] {
        if (context_.showHelp) context_.showHelp("scenario");
    });
    connect(backup_, &QToolButton::clicked, this, [this] {
        if (!context_.openBackup) return;
        QPointer<ScenarioDialog> self(this);
        // The clock and the snackbar are captured apart from the dialog, so the message still
        // appears if the dialog closes before the restore is done. Both must outlive the wait; the
        // dialog itself is checked before its redraw.
        Clock& clock = context_.clock;
        const Snackbar& snackbar = context_.snackbar;
        context_.openBackup(this, building_, [self, &clock, &snackbar] {
            clock.singleShot(kRestoreRedrawMs, [self, &snackbar] {
                if (self) self->redraw();
                snackbar.displaySnackbar({}, kRestored);
            });
        });
    });
    if (add_)
        connect(add_, &QToolButton::clicked, this, [this] {
            // Leaving for the building page closes this dialog; a second press finds none.
            add_->setEnabled(false);
            context_.actions.record(*building_);
        });

    timer_->start(kRedrawMs, [this] { redraw(); });
    connect(&context_.management, &ScenarioManagement::scenesListed, this, &ScenarioDialog::redraw);
    // Shows what the building already holds, without waiting for the list requested next.
    redraw();
    context_.actions.requestList(*building_);
}

// Defined here, where ClockTimer is a complete type, as the unique_ptr needs in order to delete
// it.
ScenarioDialog::~ScenarioDialog() = default;

ScenarioDialog* ScenarioDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                     const ScenarioDialogContext& context) {
    auto* dialog = new ScenarioDialog(std::move(building), context);
    DialogRoute::open(from, dialog);
    return dialog;
}

// Throws away all tiles and builds new ones. Taking an item from the layout leaves its widget a
// child of the grid, so both are deleted by hand. Tiles go at once, so code that holds one across
// a redraw needs a QPointer.
void ScenarioDialog::redraw() {
    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (const auto& scene : building_->scenarios) {
        // Empty entries take no cell, since `index` counts only the scenes shown: the fourth of
        // them has index 3 and opens row 1 at column 0.
        if (!scene) continue;
        gridLayout_->addWidget(new ScenarioView(scene, building_, context_), index / kColumns,
                               index % kColumns);
        ++index;
    }
    if (index == 0)
        gridLayout_->addWidget(
            emptyListHint(uiText(AppLocalizations(context_.language).noScenesYet()),
                          context_.theme),
            0, 0, 1, kColumns);
    // New tiles have no fixed size yet, and the grid's height depends on how many there are.
    placeTiles();
}

// Found among the grid's children rather than kept in a list, so the result cannot hold tiles
// deleted by a redraw. The empty list's hint is not a ScenarioView and is left out.
QList<ScenarioView*> ScenarioDialog::tiles() const {
    return grid_->findChildren<ScenarioView*>(Qt::FindDirectChildrenOnly);
}

bool ScenarioDialog::refreshTurning() const {
    return turn_->state() == QAbstractAnimation::Running;
}

bool ScenarioDialog::eventFilter(QObject* watched, QEvent* event) {
    // The cells follow the visible width, known once the scroll area is laid out.
    if (event->type() == QEvent::Resize) placeTiles();
    return BaseDialogStructure::eventFilter(watched, event);
}

// Three tiles a row across the visible width, each 0.7 as wide as tall.
void ScenarioDialog::placeTiles() {
    const int width = scroll_->viewport()->width();
    // Both margins and the two gaps come off first: a viewport of 450 leaves 410, so a tile is 136
    // wide and 194 tall. The lower bound of 1 keeps the size valid before the area has a real
    // width.
    const int tileWidth =
        std::max(1, (width - 2 * kScenarioDialogSpacing - (kColumns - 1) * kScenarioDialogSpacing) /
                        kColumns);
    const int tileHeight = qRound(tileWidth / kScenarioDialogTileAspect);
    for (ScenarioView* tile : tiles())
        tile->setFixedSize(tileWidth, tileHeight);
    // Rounds up, so 7 tiles take 3 rows; at 194 a tile the grid is then 20 + 582 + 20 = 622 high.
    const int rows = (int(tiles().size()) + kColumns - 1) / kColumns;
    // Without a scene the grid holds the empty list's hint, as tall as its lines need.
    const int height = rows > 0 ? 2 * kScenarioDialogSpacing + rows * tileHeight +
                                      std::max(0, rows - 1) * kScenarioDialogSpacing
                                : std::max(gridLayout_->totalHeightForWidth(width),
                                           gridLayout_->totalMinimumSize().height());
    // A grid taller than the viewport is what makes the list scroll.
    grid_->setFixedSize(width, height);
}

// --- ScenarioEditDialog

namespace {

QPushButton* editDialogButton(const QString& text, Symbol symbol, const ThemeColors& theme) {
    // The caption and the icon side by side in the middle, in the language's order.
    auto* button = new QPushButton;
    auto* row = new QHBoxLayout(button);
    row->addStretch(1);
    auto* caption = new FittedLabel(text, 16, theme.textColor);
    // The caption and the icon lie on top of the button, so they must let presses through to it.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* icon = new QLabel;
    icon->setPixmap(symbolIcon(symbol, theme.textColor, 22).pixmap(22, 22));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(caption);
    row->addSpacing(8);
    row->addWidget(icon);
    row->addStretch(1);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgba(0, 0, 0, 120); "
                                         "color: %1; border-radius: 10px; }"
                                         "QPushButton:pressed { background-color: rgba(0, 0, 0, "
                                         "180); }")
                              .arg(cssColor(theme.textColor)));
    return button;
}

} // namespace

ScenarioEditDialog::ScenarioEditDialog(std::shared_ptr<Scenario> scene,
                                       std::shared_ptr<Building> building,
                                       const ScenarioDialogContext& context)
    : scene_(std::move(scene)), building_(std::move(building)), context_(context) {
    const AppLocalizations texts(context.language);
    edit_ = editDialogButton(uiText(texts.edit()), Symbol::Edit, context.theme);
    delete_ = editDialogButton(uiText(texts.deleteText()), Symbol::Delete, context.theme);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    // Equal stretch gives both buttons the same share of the height.
    column->addWidget(edit_, 1);
    column->addWidget(delete_, 1);
    // The scene loads from the board; the building page then replaces every dialog.
    connect(edit_, &QPushButton::clicked, this,
            [this] { context_.actions.edit(scene_, *building_); });
    connect(delete_, &QPushButton::clicked, this, [this] {
        // The question opens over what this dialog was opened over (the list).
        auto* route = qobject_cast<DialogRoute*>(window());
        QPointer<QWidget> below = route ? route->parentWidget() : nullptr;
        // The question is asked after this dialog has closed, so the handler takes copies of the
        // scene, the building and the context instead of `this`. `below` is a QPointer because the
        // list may go away in the meantime.
        DialogRoute::closeThen(this, [below, scene = scene_, building = building_,
                                      context = context_] {
            if (!below) return;
            const AppLocalizations confirmTexts(context.language);
            DialogRoute::open(below, new ConfirmationDialog(
                                         uiText(confirmTexts.areYouSureToDelete()),
                                         [scene, building, actions = &context.actions](bool yes) {
                                             // Only a yes removes the scene. `actions` is a plain
                                             // pointer, so what it points to must live until the
                                             // question is answered.
                                             if (yes) actions->remove(*scene, *building);
                                         },
                                         confirmTexts, context.theme));
        });
    });
}

// Half the window each way, up to 200 by 150: a window of 1000 by 600 gives the full 200 by 150,
// one of 300 by 200 gives 150 by 100.
QSizeF ScenarioEditDialog::dialogSize(QSizeF window) {
    return QSizeF(std::min(window.width() / 2, 200.0), std::min(window.height() / 2, 150.0));
}

QRect ScenarioEditDialog::placement(QSize area) const {
    return BaseDialogStructure::placed(area, dialogSize(area));
}

void ScenarioEditDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDialogSurface(painter, QRectF(rect()), kEditRadius, context_.theme.dialogBackground,
                       BaseDialogStructure::kDefaultBorder);
}

} // namespace halvoro

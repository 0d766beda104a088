/*
 * Draws one remote as a button, either operable or a bare thumbnail, and opens the small dialog
 * that deletes, edits or binds it. Whether screens_ holds a value tells the two forms apart, so
 * sizing and painting test it. A short press goes through tap() and a long one through
 * openActions(), while a change of the item leads to handleAnimation(), which matches the tile to
 * the scene being recorded. The dialog closes before its second action runs, so that action works
 * from copies and a guarded pointer to the tile.
 */
#include "ui/remote/URRemoteView.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/RemoteDevices.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/Scenario.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/building/AssignRemoteToItemDialog.h"
#include "ui/building/ItemTiles.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteIcon.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include <cmath>

namespace halvoro {
namespace {

constexpr int kActionIconSide = 48;
constexpr QSizeF kActionsSize{200, 200};

// Made without a parent: the row layout that receives the button hands it to the dialog's content
// widget, which then owns it.
QToolButton* actionButton(Symbol symbol, const QString& text, const QColor& ink) {
    auto* button = new QToolButton;
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(symbolIcon(symbol, ink, kActionIconSide));
    button->setIconSize(QSize(kActionIconSide, kActionIconSide));
    button->setText(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; }").arg(ink.name()));
    return button;
}

} // namespace

// --- URRemoteView

URRemoteView::URRemoteView(std::shared_ptr<URRemote> remote, std::shared_ptr<Building> building,
                           const RemoteScreens& screens, Options options, QWidget* parent)
    : QAbstractButton(parent), remote_(std::move(remote)), building_(std::move(building)),
      screens_(std::in_place, screens), options_(std::move(options)),
      item_(building_ ? findUniversalRemote(*building_, remote_->itemId) : nullptr),
      picture_(new QSvgRenderer(RemoteIcon{remote_->viewType}.getImage(), this)),
      name_(new FittedLabel(QString(), 14, screens.context.theme.textColor, this)),
      longPress_(new LongPress(*this, [this] { openActions(); })), shake_(new TileShake(this)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Presses on the name strip go straight to the tile, so the strip taps and long-presses like
    // the picture.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setText(nameText());
    setAccessibleName(nameText());
    connect(shake_, &TileShake::turned, this, [this] { update(); });
    // Qt also emits clicked when the button is released after a long press; the test keeps that
    // release from opening the remote as well.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!longPress_->wasLong()) tap();
    });
    // The scene's key presses reach the item, which redraws: the tile follows with it.
    if (item_) connect(item_.get(), &Item::changed, this, [this] { handleAnimation(); });
    // The scene may already hold key presses of this remote, so the first state is read here
    // rather than awaited from a signal.
    handleAnimation();
}

// screens_, building_, item_ and the child controls stay empty, which is what makes the tile a
// thumbnail. Mouse events pass to the widget beneath, so a holder can lay it inside a control of
// its own.
URRemoteView::URRemoteView(std::shared_ptr<URRemote> remote, QWidget* parent)
    : QAbstractButton(parent), remote_(std::move(remote)),
      picture_(new QSvgRenderer(RemoteIcon{remote_->viewType}.getImage(), this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::fromStdString(remote_->name));
}

URRemoteView::~URRemoteView() = default;

QString URRemoteView::nameText() const {
    if (!screens_) return {};
    if (!remote_->name.empty()) return QString::fromStdString(remote_->name);
    // No Arabic form: the English one serves there.
    return screens_->context.language == Language::Persian ? QStringLiteral("بدون نام")
                                                           : QStringLiteral("No name");
}

QSize URRemoteView::sizeHint() const {
    return screens_ ? QSize(96, 96 + kNameHeight) : QSize(48, 48);
}

bool URRemoteView::shaking() const {
    return shake_ && shake_->running();
}

// Zero for a thumbnail, which has no shake; paintEvent() then skips the rotation.
double URRemoteView::angle() const {
    return shake_ ? shake_->angle() : 0;
}

// A scenario left on the building while scenarioMode is off does not count.
bool URRemoteView::hasScenarioCommand() const {
    return building_ && building_->scenarioMode && building_->scenario &&
           building_->scenario->holdsRemotePackets(remote_->id);
}

// May be repeated freely: the badge is made on the change to held and dropped on the change back,
// so there is at most one. The early return keeps a thumbnail from using its null shake_.
void URRemoteView::handleAnimation() {
    if (!screens_) return;
    const bool held = hasScenarioCommand();
    shake_->follow(held, true);
    if (held && !badge_) {
        badge_ = sceneBadge(this, kBadgeSide);
        connect(badge_, &QToolButton::clicked, this, [this] { removeFromScene(); });
    } else if (!held && badge_) {
        // A click on the badge gets here through removeFromScene(), still inside the badge's own
        // signal, so deleting it directly would destroy the sender while it emits. Clearing badge_
        // at once lets a later call make a new one.
        badge_->deleteLater();
        badge_ = nullptr;
    }
    update();
}

void URRemoteView::removeFromScene() {
    if (!building_ || !building_->scenario) return;
    if (item_)
        building_->scenario->removeRemotePackets(remote_->id, *item_);
    else
        building_->scenario->removeRemotePackets(remote_->id);
    // A remote without an item has no changed signal to bring the shake and the badge up to date,
    // so the tile does it itself.
    handleAnimation();
}

// The holder's action wins over opening the remote; with neither an action nor a building a tap
// does nothing.
void URRemoteView::tap() {
    if (options_.onPressed) return options_.onPressed();
    if (building_) openRemote(*screens_, building_, remote_, this);
}

RemoteActionsDialog* URRemoteView::openActions() {
    if (!screens_ || !building_ || !mayChangeRemotes(*screens_, *building_)) return nullptr;
    auto* dialog = new RemoteActionsDialog(remote_, building_, *screens_, this);
    DialogRoute::open(this, dialog);
    return dialog;
}

// The largest centred square above the name. A tile of 96 by 118 loses 6 on three sides and 28
// below, which leaves 84 by 84 with its corner at (6, 6).
QRectF URRemoteView::pictureRect() const {
    const QRectF area =
        screens_ ? QRectF(rect()).adjusted(6, 6, -6, -6 - kNameHeight) : QRectF(rect());
    // Clamped, as a tile narrower than 12 or lower than 34 would give a negative side.
    const qreal side = std::max(0.0, std::min(area.width(), area.height()));
    return {area.center().x() - side / 2, area.center().y() - side / 2, side, side};
}

void URRemoteView::resizeEvent(QResizeEvent*) {
    // On a tile of 96 by 118 the name spans y 92 to 114, just under the picture's lower edge at
    // 90.
    if (name_) name_->setGeometry(4, height() - kNameHeight - 4, width() - 8, kNameHeight);
    if (badge_) badge_->move(width() - kBadgeSide, 0);
}

void URRemoteView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (screens_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, isDown() ? 36 : 14));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QRectF picture = pictureRect();
    // The background is already painted, so just the picture turns. Shifting the origin to its
    // centre and back makes it swing about its own middle; rotate() takes degrees, so 0.1 radians
    // becomes about 5.7.
    if (angle() != 0) {
        painter.translate(picture.center());
        painter.rotate(angle() * 180 / M_PI);
        painter.translate(-picture.center());
    }
    picture_->render(&painter, picture);
}

// --- RemoteActionsDialog

RemoteActionsDialog::RemoteActionsDialog(std::shared_ptr<URRemote> remote,
                                         std::shared_ptr<Building> building,
                                         const RemoteScreens& screens, QWidget* tile)
    : BaseDialogStructure(new QWidget,
                          {.title = titleFor(*remote, screens.context.language),
                           .portraitSize = kActionsSize,
                           .landscapeSize = kActionsSize},
                          screens.context.theme),
      remote_(std::move(remote)), building_(std::move(building)), screens_(screens), tile_(tile) {
    // The title was built from `remote` in the base initialiser, before the members moved the
    // pointers away. From here on use remote_ and building_, as the parameters are empty.
    const AppLocalizations texts(screens.context.language);
    const QColor ink = screens.context.theme.textColor;
    delete_ = actionButton(Symbol::Delete, uiText(texts.deleteText()), ink);
    second_ = !remoteWithoutDevice(*building_, *remote_)
                  ? actionButton(Symbol::Edit, uiText(texts.edit()), ink)
                  : actionButton(Symbol::Link, QString::fromUtf8(kAssignToDevice), ink);
    auto* row = new QHBoxLayout(content());
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(delete_);
    row->addWidget(second_);
    connect(delete_, &QAbstractButton::clicked, this, [this] { confirmDelete(); });
    connect(second_, &QAbstractButton::clicked, this, [this] { runSecond(); });
}

QString RemoteActionsDialog::titleFor(const URRemote& remote, Language language) {
    const QString name = QString::fromStdString(remote.name);
    // No Arabic form: the English one serves there.
    return (language == Language::Persian ? QStringLiteral("اقدامات ")
                                          : QStringLiteral("Actions for ")) +
           name;
}

// The callback shares ownership of the remote and the building, so the deletion goes through even
// if this dialog has gone; the guarded pointer then skips the closing. The list service is
// captured by reference and must outlive the confirmation.
void RemoteActionsDialog::confirmDelete() {
    const AppLocalizations texts(screens_.context.language);
    DialogRoute::open(this,
                      new ConfirmationDialog(
                          uiText(texts.areYouSureToDelete()),
                          [actions = QPointer<RemoteActionsDialog>(this), remote = remote_,
                           building = building_, &lists = screens_.remoteLists](bool confirmed) {
                              if (!confirmed) return;
                              lists.deleteRemotes(*building, {remote});
                              if (actions) DialogRoute::closeEnclosing(actions);
                          },
                          texts, screens_.context.theme));
}

// What the follow-up needs is copied into the closure, because it must not depend on the members
// of a dialog that is closing.
void RemoteActionsDialog::runSecond() {
    DialogRoute::closeThen(
        this, [tile = tile_, remote = remote_, building = building_, screens = screens_] {
            // The holder may have rebuilt its tiles meanwhile: nothing to open over then.
            if (!tile) return;
            // Decided anew: a remote bound to a device while the dialog stood open goes to the
            // editor, although its button offered the binding.
            if (remoteWithoutDevice(*building, *remote)) {
                openDialog(tile,
                           new AssignRemoteToItemDialog(
                               remote, *building, screens.remoteLists, screens.context.snackbar,
                               [building] { building->remotes.announceChange(); },
                               screens.context.theme),
                           screens.context.theme);
                return;
            }
            editRemote(screens, building, remote, tile);
        });
}

} // namespace halvoro

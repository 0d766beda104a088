/*
 * Shows camera streams as pictures that can be zoomed and panned, on a card and over the whole
 * window. In both places the player calls onFrame, the callback hands the player's frame to a
 * ZoomablePicture, and that repaints it through its transform. The card opens its stream when
 * first shown, the full-screen dialog while it is constructed, and both reopen it when the
 * definition switch is toggled. Each has its own player, zoom and definition, so a change in one
 * leaves the other as it was. onFrame must be set before open, since StillFramePlayer calls it
 * from inside open.
 */
#include "ui/camera/CameraViews.h"

#include "core/model/building/Building.h"
#include "core/model/camera/Camera.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/pictures/LineIcon.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kCardRadius = 12;
constexpr int kButtonSide = 30;
constexpr int kEdge = 6;
// One notch of the wheel zooms by this much.
constexpr qreal kWheelStep = 1.2;
const QColor kPinkAccent(0xFF, 0x40, 0x81);

// The definition switch and its "HD" caption, the caption first when `captionFirst`.
QWidget* definitionRow(bool on, bool captionFirst, const ThemeColors& theme,
                       ToggleSwitch*& toggle) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    toggle = new ToggleSwitch(kPinkAccent);
    toggle->setObjectName(QStringLiteral("highDefinition"));
    // Set before the caller connects to the switch, so the starting value does not count as a
    // toggle and opens no stream.
    toggle->setChecked(on);
    auto* caption = new QLabel(QStringLiteral("HD"));
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(cssColor(theme.textColor)));
    if (captionFirst) layout->addWidget(caption);
    layout->addWidget(toggle);
    if (!captionFirst) layout->addWidget(caption);
    return row;
}

// Fits the widget to its size hint first, so a caller that works out topLeft from the widget's
// size must adjust that size beforehand. Raising keeps the control above the picture, which fills
// the whole view.
void placeAt(QWidget* widget, QPoint topLeft) {
    widget->adjustSize();
    widget->move(topLeft);
    widget->raise();
}

} // namespace

ZoomablePicture::ZoomablePicture(QColor card, QWidget* parent) : QWidget(parent), card_(card) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

void ZoomablePicture::setFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void ZoomablePicture::zoomBy(qreal factor, QPointF anchor) {
    // The resulting scale is limited, not the factor: at scale 3.6 a factor of 1.2 would give
    // 4.32, so the target is 4 and about 1.11 is applied. Doubling from scale 1 about x = 240
    // gives the offset 240 - 2 * 240 = -240, and the point 240 lands on 2 * 240 - 240 = 240 again.
    const qreal target = std::clamp(scale() * factor, kMinScale, kMaxScale);
    const qreal applied = target / scale();
    // The point under the anchor stays under it.
    transform_ = transform_ * QTransform::fromTranslate(-anchor.x(), -anchor.y()) *
                 QTransform::fromScale(applied, applied) *
                 QTransform::fromTranslate(anchor.x(), anchor.y());
    keepCovered();
}

// At scale 1 keepCovered allows no offset but 0, so a pan has no effect until the picture is
// zoomed in.
void ZoomablePicture::panBy(QPointF delta) {
    transform_ = transform_ * QTransform::fromTranslate(delta.x(), delta.y());
    keepCovered();
}

void ZoomablePicture::resetTransformation() {
    transform_ = QTransform();
    update();
}

void ZoomablePicture::keepCovered() {
    // The scaled card must cover the card: its offset lies between w(1 - s) and 0.
    const qreal s = scale();
    // On a card 480 wide at scale 2, dx may run from -480 to 0. A kMinScale below 1 would put the
    // lower bound above the upper one, which std::clamp does not allow.
    const qreal dx = std::clamp(transform_.dx(), width() * (1 - s), 0.0);
    const qreal dy = std::clamp(transform_.dy(), height() * (1 - s), 0.0);
    // Rebuilt from one scale and the offset, the matrix stays free of rotation and shear, so
    // scale() can read m11 for both axes.
    transform_ = QTransform(s, 0, 0, s, dx, dy);
    update();
}

void ZoomablePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    // Set before the transform, the clip belongs to the card: its rounded corners hold still while
    // the picture moves under them.
    painter.setClipPath(card);
    painter.fillRect(rect(), card_);
    if (frame_.isNull()) return;
    painter.setTransform(transform_);
    // The frame fills the card, its proportions kept, cut at the longer sides.
    const QSizeF drawn = QSizeF(frame_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A 640 by 360 frame on a 480 by 300 card is drawn about 533 by 300 from x = -27, so both
    // sides lose the same amount.
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                        drawn);
    painter.drawImage(target, frame_);
}

void ZoomablePicture::wheelEvent(QWheelEvent* event) {
    // One notch counts 120, and finer wheels send less: 60 is half a notch and zooms by about 1.1.
    // A notch back divides by 1.2 and so undoes a notch forward, unless a limit cut it short.
    const qreal notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    zoomBy(std::pow(kWheelStep, notches), event->position());
    event->accept();
}

void ZoomablePicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

void ZoomablePicture::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return;
    // Pans by the step since the last move, so a drag past the edge is not stored up and dragging
    // back moves the picture at once.
    panBy(event->position() - *dragFrom_);
    dragFrom_ = event->position();
}

void ZoomablePicture::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
}

bool ZoomablePicture::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports the change of scale: 0.1 means a factor of 1.1, and -0.1 one of
            // 0.9.
            zoomBy(1 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

CameraView::CameraView(std::shared_ptr<Building> building, CameraRegion link, bool portrait,
                       const ThemeColors& theme, CameraStreamPlayerMaker makePlayer,
                       QWidget* parent)
    : QWidget(parent), building_(std::move(building)), link_(std::move(link)), portrait_(portrait),
      theme_(theme), makePlayer_(std::move(makePlayer)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    picture_ = new ZoomablePicture(theme.dialogBackground, this);
    player_ = makePlayer_();
    // The maker must return a player, as it is used here at once. The callback holds this view,
    // which is why the destructor drops it before closing.
    player_->onFrame = [this] { picture_->setFrame(player_->frame()); };
    definitionRow_ = definitionRow(false, false, theme, controls_.definition);
    definitionRow_->setParent(this);
    connect(controls_.definition, &QAbstractButton::toggled, this, [this](bool on) {
        highDefinition_ = on;
        changeCamera(link_);
    });
    controls_.reset =
        new LineIconButton(LineGlyph::fitScreen, theme.textColor, kButtonSide, [this] {
            picture_->resetTransformation();
            update();
        });
    controls_.reset->setParent(this);
    if (!portrait_) {
        controls_.screen = new LineIconButton(LineGlyph::fullscreen, theme.textColor, kButtonSide,
                                              [this] { fullscreenCamera(link_); });
        controls_.screen->setParent(this);
    }
}

CameraView::~CameraView() {
    if (!player_) return;
    // Closing may call onFrame, as StillFramePlayer does; without the callback no frame is pushed
    // into a view that is being destroyed.
    player_->onFrame = {};
    player_->close();
}

// A square screen counts as not portrait, and so does having no screen at all. Without a window
// the primary screen decides.
bool CameraView::screenIsPortrait(const QWidget* window) {
    const QScreen* screen =
        window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QSize size = screen->size();
    return size.height() > size.width();
}

// Searches the building anew at each call, skipping null entries. Null means no building or no
// camera with that id, and the player is then opened with a null camera.
std::shared_ptr<const Camera> CameraView::camera() const {
    if (!building_) return nullptr;
    for (const auto& camera : building_->cameras)
        if (camera && camera->id == link_.cameraId) return camera;
    return nullptr;
}

void CameraView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    videoPlayer();
}

// Runs at every show, but once prepareCamera has recorded the link's id, later shows leave the
// open stream alone.
void CameraView::videoPlayer() {
    if (link_.id != preparedId_) prepareCamera(link_);
}

void CameraView::prepareCamera(const CameraRegion& link) {
    preparedId_ = link.id;
    ++preparations_;
    // Held through the call because the source carries only a bare pointer to the camera.
    const auto shown = camera();
    player_->open({link, shown.get(), highDefinition_});
}

// Opens the stream even if this link is already prepared. The definition switch relies on that: it
// passes link_ back in after changing highDefinition_.
void CameraView::changeCamera(const CameraRegion& link) {
    prepareCamera(link);
    link_ = link;
    picture_->resetTransformation();
    update();
}

// The dialog shares ownership of the camera and takes the current definition as its starting
// value; switching it there does not come back to this view.
void CameraView::fullscreenCamera(const CameraRegion& link) {
    auto* dialog = new CameraFullScreenDialog(camera(), link, highDefinition_, theme_, makePlayer_);
    DialogRoute::Options options;
    options.blurSigma = CameraFullScreenDialog::kBlur;
    DialogRoute::open(this, dialog, options);
}

void CameraView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void CameraView::place() {
    picture_->setGeometry(rect());
    // The switch from the reading start; the reset at the other end of the bottom edge (the left
    // in right-to-left), so neither covers the other.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The positions below need the final sizes before placeAt adjusts them. In a view 480 wide, a
    // row 70 wide starts at x = 6, or at 480 - 6 - 70 = 404 in right-to-left.
    definitionRow_->adjustSize();
    controls_.reset->adjustSize();
    const int bottom = height() - kEdge;
    const int rowX = rtl ? width() - kEdge - definitionRow_->width() : kEdge;
    placeAt(definitionRow_, {rowX, bottom - definitionRow_->height()});
    const int resetX = rtl ? kEdge : width() - kEdge - controls_.reset->width();
    placeAt(controls_.reset, {resetX, bottom - controls_.reset->height()});
    if (controls_.screen) placeAt(controls_.screen, {kEdge, kEdge});
}

CameraFullScreenDialog::CameraFullScreenDialog(std::shared_ptr<const Camera> camera,
                                               CameraRegion link, bool highDefinition,
                                               const ThemeColors& theme,
                                               const CameraStreamPlayerMaker& makePlayer,
                                               QWidget* parent)
    : DialogFrame(parent), camera_(std::move(camera)), link_(std::move(link)),
      highDefinition_(highDefinition) {
    picture_ = new ZoomablePicture(theme.dialogBackground, this);
    player_ = makePlayer();
    player_->onFrame = [this] { picture_->setFrame(player_->frame()); };
    definitionRow_ = definitionRow(highDefinition_, true, theme, controls_.definition);
    definitionRow_->setParent(this);
    // The caption stays left of the switch whatever the language.
    definitionRow_->setLayoutDirection(Qt::LeftToRight);
    connect(controls_.definition, &QAbstractButton::toggled, this, [this](bool on) {
        highDefinition_ = on;
        prepareCamera();
    });
    controls_.reset = new LineIconButton(LineGlyph::fitScreen, theme.textColor, kButtonSide,
                                         [this] { picture_->resetTransformation(); });
    controls_.reset->setParent(this);
    controls_.screen = new LineIconButton(LineGlyph::exitFullscreen, theme.textColor, kButtonSide,
                                          [this] { DialogRoute::closeEnclosing(this); });
    controls_.screen->setParent(this);
    // Comes last because it uses both the picture and the player, whose frame may arrive during
    // the call.
    prepareCamera();
}

CameraFullScreenDialog::~CameraFullScreenDialog() {
    // Dropped before closing for the same reason as in CameraView.
    player_->onFrame = {};
    player_->close();
}

void CameraFullScreenDialog::prepareCamera() {
    picture_->resetTransformation();
    player_->open({link_, camera_.get(), highDefinition_});
}

// A window of 1920 by 1200 gives a box of 1920 by 1080 at (0, 60), leaving equal bands above and
// below.
QRect CameraFullScreenDialog::placement(QSize area) const {
    // The largest 16:9 box in the window.
    const QSize box = QSize(16, 9).scaled(area, Qt::KeepAspectRatio);
    return {QPoint((area.width() - box.width()) / 2, (area.height() - box.height()) / 2), box};
}

// The switch sits on the right and the reset on the left in every layout direction, unlike on the
// card, where they change sides.
void CameraFullScreenDialog::resizeEvent(QResizeEvent* event) {
    DialogFrame::resizeEvent(event);
    picture_->setGeometry(rect());
    definitionRow_->adjustSize();
    controls_.reset->adjustSize();
    const int bottom = height() - kEdge;
    placeAt(definitionRow_,
            {width() - kEdge - definitionRow_->width(), bottom - definitionRow_->height()});
    placeAt(controls_.reset, {kEdge, bottom - controls_.reset->height()});
    placeAt(controls_.screen, {kEdge, kEdge});
}

} // namespace halvoro

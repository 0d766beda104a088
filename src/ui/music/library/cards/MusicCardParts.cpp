/*
 * Supplies the pieces the library's cards are built from: a shared picture that may arrive late,
 * the widget drawing it, loading placeholders, elided text and a pressable surface. A finished
 * load ends in setPixmap, whose signal schedules a repaint of the connected picture widgets.
 * Pictures keep their scaled copy and texts their broken lines between paints, and both must be
 * renewed when anything they were computed from changes. Pictures and texts let the mouse through,
 * so a press on them reaches the MusicCardButton beneath, which tells a tap from a long press.
 */
#include "ui/music/library/cards/MusicCardParts.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/controls/Shimmer.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace halvoro {

namespace {

const char* const kMusicShimmerProperty = "musicShimmer";

// `pixmap` scaled to cover `box` whole, centred on it.
void musicCardDrawCovering(QPainter& painter, const QPixmap& pixmap, const QRectF& box) {
    // The result may overhang the box, and the caller's clip cuts it. A 200x100 picture in a
    // 100x100 box stays 200x100 and starts 50 left of the box, losing 50 on either side.
    const QSizeF scaled = QSizeF(pixmap.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2,
                        box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace

MusicCardImage::MusicCardImage(QPixmap pixmap, QObject* parent)
    : QObject(parent), pixmap_(std::move(pixmap)) {}

void MusicCardImage::setPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    Q_EMIT changed();
}

void MusicCardImage::load(NetworkImageCache& cache, const QUrl& url, const QPixmap& fallback) {
    // The fallback is captured by value because the answer can come after the caller's pixmap is
    // gone. Success and failure both go through setPixmap, so the cards repaint either way.
    cache.load(url, this, [this, fallback](const std::optional<QImage>& image) {
        setPixmap(image ? QPixmap::fromImage(*image) : fallback);
    });
}

MusicCardPicture::MusicCardPicture(std::shared_ptr<MusicCardImage> image, MusicPictureShape shape,
                                   qreal radius, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), shape_(shape), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (image_) {
        connect(image_.get(), &MusicCardImage::changed, this, qOverload<>(&QWidget::update));
    }
}

QPixmap MusicCardPicture::pixmap() const {
    return image_ ? image_->pixmap() : QPixmap();
}

void MusicCardPicture::paintEvent(QPaintEvent*) {
    if (!image_ || image_->pixmap().isNull()) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty()) return;
    // Drawn again only for another picture or another size.
    const qint64 key = image_->pixmap().cacheKey();
    // The stored copy is measured in device pixels, so moving to a screen with another ratio also
    // redraws it: a 100x100 widget needs 150x150 at ratio 1.5.
    if (drawnKey_ != key || drawn_.size() != pixels) {
        drawn_ = QPixmap(pixels);
        drawn_.fill(Qt::transparent);
        QPainter canvas(&drawn_);
        canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // From here on the box, clip and corner radius are in the widget's own units, not in
        // device pixels.
        canvas.scale(ratio, ratio);
        QRectF box = rect();
        QPainterPath clip;
        if (shape_ == MusicPictureShape::Circle) {
            // A circle takes the largest centred square: in a 120x100 widget that is side 100,
            // starting at x = 10.
            const qreal side = std::min(box.width(), box.height());
            box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
            clip.addEllipse(box);
        } else {
            clip.addRoundedRect(box, radius_, radius_);
        }
        canvas.setClipPath(clip);
        musicCardDrawCovering(canvas, image_->pixmap(), box);
        canvas.end();
        // Set only after painting. A painter opened on a pixmap that already carries a ratio
        // scales by it, and the scale above would then count twice.
        drawn_.setDevicePixelRatio(ratio);
        drawnKey_ = key;
    }
    QPainter painter(this);
    // Applied when copying to the screen, so the stored picture keeps its full strength.
    if (shape_ == MusicPictureShape::Faint) painter.setOpacity(0.2);
    painter.drawPixmap(0, 0, drawn_);
}

QWidget* shimmerBox(int radius) {
    // Grey half seen through: a shade darker than a light page, lighter than a dark one.
    auto* box = new Shimmer(QColor(0x80, 0x80, 0x80, 0x60), QColor(0xff, 0xff, 0xff, 0x40), radius);
    // The mark isShimmerBox looks for; a widget without the property reads as false.
    box->setProperty(kMusicShimmerProperty, true);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

bool isShimmerBox(const QWidget* widget) {
    return widget->property(kMusicShimmerProperty).toBool();
}

void setMusicCardInk(QWidget& text, const QColor& colour) {
    // Through a style sheet: the application's own would override a palette.
    text.setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colour)));
}

void MusicCardText::setInk(const QColor& colour) {
    ink_ = colour;
    update();
}

void MusicCardText::changeEvent(QEvent* event) {
    // Another font or text lays out other lines.
    if (event->type() == QEvent::FontChange) linesWidth_ = -1;
    QLabel::changeEvent(event);
}

MusicCardText::MusicCardText(const QString& text, int maxLines, Qt::Alignment alignment,
                             QWidget* parent)
    : QLabel(text, parent), maxLines_(maxLines), alignment_(alignment) {
    // Several lines wrap; the test of what a user sees then reads the text as a whole.
    setWordWrap(maxLines > 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The layout decides the width and the text adapts to it, so a long title cannot widen its
    // card. The height then follows from that width.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Breaks the text for a width and remembers the result. Size hints and painting both come through
// here, so the height asked for matches the lines drawn at the same width.
QStringList MusicCardText::linesAt(int width) const {
    const QString whole = text();
    if (width == linesWidth_ && whole == linesText_) return lines_;
    linesWidth_ = width;
    linesText_ = whole;
    QStringList& lines = lines_;
    lines.clear();
    if (whole.isEmpty() || width <= 0) return lines;
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(maxLines_ > 1 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lastStart = 0;
    while (lines.size() < maxLines_) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // Kept so that an ellipsis can be made from all the text left at this point, not just from
        // the part that fitted on the line.
        lastStart = line.textStart();
        lines.append(whole.mid(line.textStart(), line.textLength()).trimmed());
    }
    // Tries one line beyond the limit: if it is valid, text was left over. Unwrapped text sits on
    // a single line however long it is, so there the measured width shows the overflow instead.
    const QTextLine next = layout.createLine();
    const bool more = next.isValid() ||
                      (!lines.isEmpty() && fontMetrics().horizontalAdvance(lines.last()) > width);
    layout.endLayout();
    // What does not fit goes behind an ellipsis on the last line.
    if (more) {
        // Folding white space turns line breaks in the remaining text into spaces, so it stays on
        // one line before being cut.
        lines.last() =
            fontMetrics().elidedText(whole.mid(lastStart).simplified(), Qt::ElideRight, width);
    }
    return lines;
}

QStringList MusicCardText::shownLines() const {
    return linesAt(contentsRect().width());
}

QSize MusicCardText::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()), heightForWidth(width())};
}

QSize MusicCardText::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

int MusicCardText::heightForWidth(int width) const {
    const auto lines = static_cast<int>(linesAt(width).size());
    // An empty text still takes the height of one line, which keeps neighbouring texts in place.
    // Three lines at a spacing of 16 give 48.
    return fontMetrics().lineSpacing() * std::max(1, lines);
}

void MusicCardText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(ink_.isValid() ? ink_ : palette().color(foregroundRole()));
    // The ellipsis goes where the text itself ends, whatever the page's direction.
    painter.setLayoutDirection(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Leading and trailing are resolved here from the widget's direction. The absolute flag below
    // then stops drawText from mirroring them again, since the painter's direction follows the
    // text instead.
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment_ & Qt::AlignHorizontal_Mask);
    const QStringList lines = shownLines();
    const int spacing = fontMetrics().lineSpacing();
    const QRect area = contentsRect();
    // Centres the block of lines: two lines of 16 in a height of 40 start 4 down.
    int top = area.top() + (area.height() - spacing * static_cast<int>(lines.size())) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), top, area.width(), spacing),
                         static_cast<int>(horizontal | Qt::AlignAbsolute | Qt::AlignVCenter), line);
        top += spacing;
    }
}

MusicCardButton::MusicCardButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The release that ends a long press is no tap.
        if (hold_ && hold_->wasLong()) return;
        if (tap_) tap_();
    });
}

void MusicCardButton::setFill(const QColor& fill, qreal radius) {
    fill_ = fill;
    radius_ = radius;
    update();
}

void MusicCardButton::setOutline(const QColor& colour) {
    outline_ = colour;
    update();
}

void MusicCardButton::setActions(std::function<void()> tap, std::function<void()> longPress) {
    tap_ = std::move(tap);
    longPress_ = std::move(longPress);
    if (!hold_) {
        // Made once. It looks up the long-press action when it fires, so a later setActions
        // replaces the action without a second detector.
        hold_ = new LongPress(*this, [this] {
            if (longPress_) longPress_();
        });
    }
    setCursor(pressable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Without an action the point counts as a miss, and QAbstractButton then ignores the press, which
// lets it go on to the parent widget.
bool MusicCardButton::hitButton(const QPoint& position) const {
    return pressable() && rect().contains(position);
}

void MusicCardButton::paintEvent(QPaintEvent*) {
    if (!fill_.isValid() && !outline_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);
    painter.setPen(outline_.isValid() ? QPen(outline_, 1.5) : QPen(Qt::NoPen));
    painter.setBrush(!fill_.isValid() ? QBrush(Qt::NoBrush)
                     : isDown()       ? QBrush(fill_.lighter(120))
                                      : QBrush(fill_));
    // Inset by 1 because the outline is 1.5 wide and centred on the edge: 0.75 of it falls outside
    // the box and would otherwise be cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A negative radius becomes half the shorter side: a surface 40 high has a box of 38 and a
    // radius of 19.
    const qreal radius = radius_ < 0 ? std::min(box.width(), box.height()) / 2 : radius_;
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace halvoro

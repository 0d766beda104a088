/*
 * Builds the library's four card shapes from the shared pictures, texts and pressable surface. The
 * constructors turn a card description into child widgets, or into placeholders for the two shapes
 * that can shimmer, then bind the card's id to its callbacks. Three of the shapes take fixed sizes
 * from the screen width, through the width functions here, and setScreenWidth applies them again
 * when the screen changes. The special card instead fits a 2:1 slide into whatever size it is
 * given, and both its picture and its press area follow that slide.
 */
#include "ui/music/library/cards/MusicCardWidgets.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace halvoro {

namespace {

// A wide screen: the cards take their larger sizes from this width on.
constexpr int kMusicCardsWideScreen = 768;
constexpr int kMusicCardRadius = 12;

MusicCardText* musicCardLine(const QString& text, const QColor& colour, Qt::Alignment alignment,
                             std::optional<int> pixelSize = std::nullopt) {
    auto* line = new MusicCardText(text, 1, alignment);
    line->setInk(colour);
    // Without a size the line keeps the label's own font. With one, the font is copied, changed
    // and set back, which also makes the text discard its stored lines.
    if (pixelSize) {
        QFont font = line->font();
        font.setPixelSize(*pixelSize);
        line->setFont(font);
    }
    return line;
}

QBoxLayout* musicCardBareLayout(QBoxLayout::Direction direction, QWidget* owner) {
    // With an owner the layout is installed on that widget, which must not have one yet. With a
    // null owner it stays free until it is added to another layout.
    auto* layout = new QBoxLayout(direction, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A shimmering bar in place of a line of text.
QWidget* musicShimmerLine(int height) {
    QWidget* bar = shimmerBox(height / 2);
    bar->setFixedHeight(height);
    return bar;
}

} // namespace

// A screen of 800 gives 150, one of 360 gives 100, and one of 90 gives 90, so a card is not wider
// than its screen.
int musicFirstCardWidth(int screenWidth) {
    if (screenWidth >= kMusicCardsWideScreen) return 150;
    return screenWidth > 100 ? 100 : screenWidth;
}

// With the default of 320, a screen of 300 gives 300, one of 500 gives 320 and one of 800 gives
// 400. A chosen width of 280 stays 280 on the screen of 800.
int musicSecondCardWidth(int screenWidth, int cardWidth) {
    if (screenWidth <= cardWidth) return screenWidth;
    // The default row widens on a wide screen; a width the creator chose is kept.
    return screenWidth >= kMusicCardsWideScreen && cardWidth == 320 ? 400 : cardWidth;
}

int musicThirdCardWidth(int screenWidth) {
    if (screenWidth >= kMusicCardsWideScreen) return 400;
    return screenWidth > 320 ? 320 : screenWidth;
}

MusicFirstCardWidget::MusicFirstCardWidget(MusicFirstCard card, int screenWidth,
                                           const ThemeColors& theme, QWidget* parent)
    : MusicCardButton(parent) {
    auto* column = musicCardBareLayout(QBoxLayout::TopToBottom, this);
    column->setSpacing(4);
    if (card.shimmer) {
        // The negative radius rounds the square placeholder into a circle, matching the picture
        // that will replace it.
        picture_ = shimmerBox(card.circleImage ? -1 : kMusicCardRadius);
        column->addWidget(picture_);
        column->addWidget(musicShimmerLine(12));
        column->addWidget(musicShimmerLine(10));
    } else {
        picture_ = new MusicCardPicture(
            card.image, card.circleImage ? MusicPictureShape::Circle : MusicPictureShape::Rounded,
            kMusicCardRadius);
        column->addWidget(picture_);
        auto* title = new MusicCardText(card.title, 3, Qt::AlignHCenter);
        title->setInk(theme.textColor);
        column->addWidget(title);
        if (card.subTitle) {
            column->addWidget(musicCardLine(*card.subTitle, theme.secondaryText, Qt::AlignHCenter));
        }
    }
    // Takes up the spare height, so titles of one and of three lines both start right under the
    // picture.
    column->addStretch();
    std::function<void()> tap;
    // The callback and id are copied into the tap because the card description ends with this
    // constructor. Without a callback the tap stays empty, so the button does not count it as an
    // action.
    if (card.onPressed) tap = [pressed = card.onPressed, id = card.id] { pressed(id); };
    setActions(std::move(tap), std::move(card.onLongPress));
    // Comes last because it sizes the picture, which has to exist by then.
    setScreenWidth(screenWidth);
}

void MusicFirstCardWidget::setScreenWidth(int screenWidth) {
    const int tileWidth = musicFirstCardWidth(screenWidth);
    setFixedWidth(tileWidth);
    picture_->setFixedSize(tileWidth, tileWidth);
}

MusicSecondCardWidget::MusicSecondCardWidget(MusicSecondCard card, int screenWidth,
                                             const ThemeColors& theme, QWidget* parent)
    : MusicCardButton(parent), cardHeight_(std::min(card.cardHeight, kMaxHeight)),
      cardWidth_(card.cardWidth) {
    setFill(theme.flowMenuColor, kMusicCardRadius);
    auto* row = musicCardBareLayout(QBoxLayout::LeftToRight, this);
    if (card.shimmer) {
        row->addWidget(shimmerBox(kMusicCardRadius));
        // The card owns the tail it is handed. A placeholder does not show it, so it is deleted
        // here; in the other branch the layout gives it a parent. Deleting a null tail does
        // nothing.
        delete card.tail;
    } else {
        // The contents are laid out inside the faint picture, so it paints first and they appear
        // on top. This picture and the square one share a single image, and a late cover reaches
        // both.
        auto* area = new MusicCardPicture(card.image, MusicPictureShape::Faint, kMusicCardRadius);
        auto* content = musicCardBareLayout(QBoxLayout::LeftToRight, area);
        content->setContentsMargins(12, 8, 12, 8);
        content->setSpacing(8);
        if (card.tail) content->addWidget(card.tail);
        auto* texts = musicCardBareLayout(QBoxLayout::TopToBottom, nullptr);
        texts->addStretch();
        texts->addWidget(
            musicCardLine(card.title, theme.textColor, Qt::AlignLeading, card.fontSize));
        // A missing subtitle still adds an empty line that holds its height, so the title sits at
        // the same level as on cards with one.
        texts->addWidget(musicCardLine(card.subTitle.value_or(QString()), theme.secondaryText,
                                       Qt::AlignLeading, card.fontSize));
        texts->addStretch();
        content->addLayout(texts, 1);
        row->addWidget(area, 1);
        auto* square =
            new MusicCardPicture(card.image, MusicPictureShape::Rounded, kMusicCardRadius);
        square->setFixedSize(cardHeight_, cardHeight_);
        row->addWidget(square);
    }
    std::function<void()> tap;
    std::function<void()> hold;
    // Here a long press counts only together with a tap action; a card with just a long press
    // stays unpressable.
    if (card.onPressed) {
        tap = [pressed = card.onPressed, id = card.id] { pressed(id); };
        if (card.onLongPress) hold = [held = card.onLongPress, id = card.id] { held(id); };
    }
    setActions(std::move(tap), std::move(hold));
    setScreenWidth(screenWidth);
}

void MusicSecondCardWidget::setScreenWidth(int screenWidth) {
    setFixedSize(musicSecondCardWidth(screenWidth, cardWidth_), cardHeight_);
}

MusicThirdCardWidget::MusicThirdCardWidget(MusicThirdCard card, int screenWidth,
                                           const ThemeColors& theme, QWidget* parent)
    : MusicCardButton(parent) {
    setFill(theme.flowMenuColor, -1);
    // Half the height as radius gives the faint picture round ends that follow the pill behind it.
    auto* area = new MusicCardPicture(card.image, MusicPictureShape::Faint, kHeight / 2.0);
    musicCardBareLayout(QBoxLayout::LeftToRight, this)->addWidget(area);
    auto* row = musicCardBareLayout(QBoxLayout::LeftToRight, area);
    row->setContentsMargins(0, 0, 20, 0);
    row->setSpacing(12);
    auto* picture = new MusicCardPicture(card.image, MusicPictureShape::Rounded, 20);
    picture->setFixedSize(kHeight, kHeight);
    row->addWidget(picture);
    auto* texts = musicCardBareLayout(QBoxLayout::TopToBottom, nullptr);
    texts->addStretch();
    texts->addWidget(musicCardLine(card.title, theme.textColor, Qt::AlignLeading));
    texts->addWidget(musicCardLine(card.subTitle, theme.secondaryText, Qt::AlignLeading));
    texts->addStretch();
    row->addLayout(texts, 1);
    // Forward is toward the line's end.
    row->addWidget(new SymbolView(isRightToLeft() ? Symbol::ArrowLeft : Symbol::ArrowRight,
                                  theme.textColor, 24));
    std::function<void()> tap;
    if (card.onPressed) tap = [pressed = card.onPressed, id = card.id] { pressed(id); };
    // This shape has no long press, so only the tap can make it pressable.
    setActions(std::move(tap), {});
    setScreenWidth(screenWidth);
}

void MusicThirdCardWidget::setScreenWidth(int screenWidth) {
    setFixedSize(musicThirdCardWidth(screenWidth), kHeight);
}

MusicSpecialCardWidget::MusicSpecialCardWidget(MusicSpecialCard card, QWidget* parent)
    : MusicCardButton(parent),
      picture_(new MusicCardPicture(card.image, MusicPictureShape::Rounded, 16, this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The texts keep to the picture's right edge in either reading direction.
    picture_->setLayoutDirection(Qt::LeftToRight);
    auto* row = musicCardBareLayout(QBoxLayout::LeftToRight, picture_);
    row->setContentsMargins(16, 12, 20, 12);
    // The stretches of 2 and 3 leave the texts three fifths of the inner width: on a slide 400
    // wide, 364 remain between the margins and the texts get about 218.
    row->addStretch(2);
    auto* texts = musicCardBareLayout(QBoxLayout::TopToBottom, nullptr);
    texts->addStretch();
    // Over any picture: light text on a dark shadow.
    const auto shadowed = [](MusicCardText* line) {
        // The effect belongs to the line it is set on, and a widget holds only one, so each line
        // needs its own.
        auto* shadow = new QGraphicsDropShadowEffect(line);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 1);
        shadow->setColor(QColor(0, 0, 0, 0xE0));
        line->setGraphicsEffect(shadow);
        return line;
    };
    // The absolute flag keeps right as right; without it the text would swap sides in a
    // right-to-left layout.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
    auto* title = shadowed(musicCardLine(card.title, Qt::white, right));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    title->setFont(bold);
    texts->addWidget(title);
    if (card.subTitle) {
        texts->addWidget(shadowed(musicCardLine(*card.subTitle, QColor(0xE0, 0xE0, 0xE0), right)));
    }
    texts->addStretch();
    row->addLayout(texts, 3);
    std::function<void()> tap;
    if (card.onPressed) tap = [pressed = card.onPressed, id = card.id] { pressed(id); };
    setActions(std::move(tap), std::move(card.onLongPress));
}

// The largest centred 2:1 rectangle. At 500x200 it is 400x200 with x = 50; at 300x200 the width
// limits it to 300x150 with y = 25.
QRect MusicSpecialCardWidget::slide() const {
    const int slideWidth = std::min(width(), height() * 2);
    const int slideHeight = slideWidth / 2;
    return {(width() - slideWidth) / 2, (height() - slideHeight) / 2, slideWidth, slideHeight};
}

// The base check still demands an action; beyond that, the empty bands around the slide do not
// take presses.
bool MusicSpecialCardWidget::hitButton(const QPoint& position) const {
    return MusicCardButton::hitButton(position) && slide().contains(position);
}

void MusicSpecialCardWidget::resizeEvent(QResizeEvent* event) {
    MusicCardButton::resizeEvent(event);
    // The picture is in no layout of this card, so it has to be placed by hand at each resize.
    picture_->setGeometry(slide());
}

} // namespace halvoro

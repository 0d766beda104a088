#pragma once

#include "ui/music/library/cards/MusicCardParts.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace halvoro {

struct ThemeColors;

// The widths the cards take on a screen `screenWidth` wide.
int musicFirstCardWidth(int screenWidth);
int musicSecondCardWidth(int screenWidth, int cardWidth);
int musicThirdCardWidth(int screenWidth);

// A song or artist tile: the picture over the title (up to three lines) and the subtitle. The
// whole tile is one button.
struct MusicFirstCard {
    std::int64_t id = 0;
    std::shared_ptr<MusicCardImage> image{};
    QString title{};
    std::optional<QString> subTitle{};
    bool circleImage = false;
    // A stand-in while the record loads: shimmering boxes in place of picture and texts.
    bool shimmer = false;
    std::function<void(std::int64_t id)> onPressed{};
    std::function<void()> onLongPress{};
};

class MusicFirstCardWidget : public MusicCardButton {
    Q_OBJECT
public:
    MusicFirstCardWidget(MusicFirstCard card, int screenWidth, const ThemeColors& theme,
                         QWidget* parent = nullptr);
    // Sizes the tile for a screen of that width.
    void setScreenWidth(int screenWidth);

private:
    QWidget* picture_ = nullptr;
};

// A row card: the faint picture behind the title and subtitle (and the creator's `tail` at the
// row's start), then the picture as a square of the card's height.
struct MusicSecondCard {
    std::int64_t id = 0;
    std::shared_ptr<MusicCardImage> image{};
    QString title{};
    int cardHeight = 80;
    int cardWidth = 320;
    // None: the default text size.
    std::optional<int> fontSize{};
    // Without `onPressed` the card takes no press at all.
    std::function<void(std::int64_t id)> onLongPress{};
    std::function<void(std::int64_t id)> onPressed{};
    bool shimmer = false;
    std::optional<QString> subTitle{};
    // Taken over by the card.
    QWidget* tail = nullptr;
};

class MusicSecondCardWidget : public MusicCardButton {
    Q_OBJECT
public:
    // No card is higher than this.
    static constexpr int kMaxHeight = 300;

    MusicSecondCardWidget(MusicSecondCard card, int screenWidth, const ThemeColors& theme,
                          QWidget* parent = nullptr);
    void setScreenWidth(int screenWidth);
    int cardHeight() const { return cardHeight_; }

private:
    int cardHeight_;
    int cardWidth_;
};

// A pill-shaped row for artists and albums: the picture, the title over the subtitle, and a
// forward arrow; the faint picture behind them all.
struct MusicThirdCard {
    std::int64_t id = 0;
    std::shared_ptr<MusicCardImage> image{};
    QString title{};
    QString subTitle{};
    std::function<void(std::int64_t id)> onPressed{};
};

class MusicThirdCardWidget : public MusicCardButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;

    MusicThirdCardWidget(MusicThirdCard card, int screenWidth, const ThemeColors& theme,
                         QWidget* parent = nullptr);
    void setScreenWidth(int screenWidth);
};

// A wide featured slide, twice as wide as high within whatever box it is given: the picture with
// the title and subtitle over its right edge.
struct MusicSpecialCard {
    std::int64_t id = 0;
    std::shared_ptr<MusicCardImage> image{};
    QString title{};
    std::optional<QString> subTitle{};
    std::function<void(std::int64_t id)> onPressed{};
    std::function<void()> onLongPress{};
};

class MusicSpecialCardWidget : public MusicCardButton {
    Q_OBJECT
public:
    explicit MusicSpecialCardWidget(MusicSpecialCard card, QWidget* parent = nullptr);

    // Where the slide is drawn: the largest box twice as wide as high, centred.
    QRect slide() const;
    QSize sizeHint() const override { return {350, 175}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 2; }

protected:
    bool hitButton(const QPoint& position) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MusicCardPicture* picture_ = nullptr;
};

} // namespace halvoro

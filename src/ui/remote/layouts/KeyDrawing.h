#pragma once

#include "core/model/remote/URLayouts.h"
#include "ui/remote/layouts/KeyButton.h"
#include "ui/remote/layouts/KeyGroupView.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <variant>

class QLabel;

namespace halvoro {

// The coloured keys: deep enough that white reads on them.
inline const QColor kKeyRed(0xD3, 0x2F, 0x2F);
inline const QColor kKeyGreen(0x2E, 0x7D, 0x32);
inline const QColor kKeyDeepOrange(0xD8, 0x43, 0x15);
inline const QColor kKeyBlue(0x15, 0x65, 0xC0);

// What a key shows: a symbol or a caption.
using KeyFace = std::variant<Symbol, QString>;

// What the drawing of one group works with: the group's widget, which the drawing lays out, and
// the one way its buttons become the group's keys.
class KeyDrawing {
public:
    KeyDrawing(const URLayout& group, const ThemeColors& theme, Language language,
               KeyGroupPress onKey, QWidget& view);

    // The group's widget, in the language's reading direction until the drawing says otherwise.
    QWidget& view;
    const ThemeColors& theme;
    Language language;

    // The button of the key at `position`, in the theme's menu colour unless given a `fill`. A
    // press reports (position, false), a long press (position, true) and nothing more. Without a
    // key at `position` in the group it is disabled; in a preview it takes no input at all.
    KeyButton* key(std::size_t position, KeyButton::Shape shape, const KeyFace& face,
                   std::optional<QColor> fill = {});
    // A caption of the group that is no key, in the group's ink.
    QLabel* caption(const QString& text);

private:
    const URLayout& group_;
    KeyGroupPress onKey_;
};

// Holds a card of keys centred in the place its group is given: as wide as that place up to
// `maxWidth`, and as high as the card likes or, when `square`, as high as it is wide.
class CentredKeyCard : public QWidget {
    Q_OBJECT
public:
    CentredKeyCard(QWidget* card, int maxWidth, bool square, QWidget* parent = nullptr);
    QWidget* card() const { return card_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* card_;
    int maxWidth_;
    bool square_;
};

// The drawings of the kinds, each filling the group's widget with its buttons.
void drawPowerKeys(KeyDrawing& drawing);
void drawInputKeys(KeyDrawing& drawing);
void drawMuteKeys(KeyDrawing& drawing);
void drawVolumeKeys(KeyDrawing& drawing);
void drawPageKeys(KeyDrawing& drawing);
void drawNavigatorKeys(KeyDrawing& drawing);
void drawKeypadKeys(KeyDrawing& drawing);
void drawKeypadFourKeys(KeyDrawing& drawing);
void drawAlphabetKeys(KeyDrawing& drawing);
void drawUpDownDoorWithPauseKeys(KeyDrawing& drawing);
void drawLeftRightWithPauseKeys(KeyDrawing& drawing);
void drawOpenCloseWithPauseKeys(KeyDrawing& drawing);
void drawOpenCloseKeys(KeyDrawing& drawing);
void drawEnableDisableKeys(KeyDrawing& drawing);
void drawOnOffKeys(KeyDrawing& drawing);

using KeyGroupDrawing = void (*)(KeyDrawing&);
// The drawing of `kind`, from the one table of drawings by kind; null for a value that names no
// kind.
KeyGroupDrawing keyGroupDrawing(URLayouts kind);

} // namespace halvoro

#pragma once

#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QColor>
#include <QPixmap>
#include <QSizeF>

#include <functional>
#include <optional>

namespace halvoro {

struct ThemeColors;

// The frame of nearly every dialog: a rounded, outlined, opaque panel with the header row
// (`DialogHeader`) above the content, which takes the height the header leaves. Its size follows
// the window's orientation, or it fills the window in full-screen mode.
class BaseDialogStructure : public DialogFrame {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> title{};
        QList<QWidget*> leftBar{};
        QList<QWidget*> rightBar{};
        bool closeButton = true;
        bool fullScreen = false;
        std::optional<QSizeF> portraitSize{};
        std::optional<QSizeF> landscapeSize{};
        // Shown dimmed behind the whole frame when set.
        QPixmap background{};
        std::optional<QColor> borderColor{};
        // Run after the close button has closed the dialog.
        std::function<void()> onClose{};
    };

    // The outline when none is given.
    static inline const QColor kDefaultBorder{91, 91, 91};

    // The fill is the theme's `dialogBackground` as it is now.
    BaseDialogStructure(QWidget* content, Options options, const ThemeColors& theme,
                        QWidget* parent = nullptr);

    // The size rule in a window of `window`: portrait (not wider than tall) `portraitSize` or
    // 0.95 W × 0.85 H; landscape `landscapeSize` or min(0.9 W, 1000) × min(0.85 H, 800). A
    // height of 0 fixes no height.
    static QSizeF dialogSize(QSizeF window, const std::optional<QSizeF>& portraitSize,
                             const std::optional<QSizeF>& landscapeSize);
    // Centred in the window at the size rule's width and height, within the margins; a height of
    // 0 takes the whole height the margins leave. Full screen: the whole window.
    QRect placement(QSize area) const override;
    // A frame of `size` centred in a window of `area`, within the margins; a height of 0 takes
    // the whole height they leave.
    static QRect placed(QSize area, QSizeF size);

    DialogHeader* header() const { return header_; }
    QWidget* content() const { return content_; }
    const QColor& borderColor() const { return border_; }
    void setBorderColor(const QColor& colour);
    // The picture shown dimmed behind the whole frame; a null one shows none.
    const QPixmap& background() const { return background_; }
    void setBackground(const QPixmap& background);

protected:
    // Whether the frame fills a window of `area`: the `fullScreen` option unless a dialog
    // decides by the window's size.
    virtual bool fullScreenIn(QSize area) const;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius() const;

    DialogHeader* header_;
    QWidget* content_;
    bool fullScreen_;
    std::optional<QSizeF> portraitSize_;
    std::optional<QSizeF> landscapeSize_;
    QPixmap background_;
    QColor border_;
    QColor fill_;
};

// A lighter frame of a fixed width whose height follows its content (usually a scroll view): the
// close button, the title and the left bar over the content.
class AutoHeightDialog : public DialogFrame {
    Q_OBJECT
public:
    struct Options {
        QList<QWidget*> leftBar{};
        std::function<void()> onClose{};
    };

    AutoHeightDialog(QWidget* content, const QString& title, qreal width, Options options,
                     const ThemeColors& theme, QWidget* parent = nullptr);

    // `width` wide, as tall as the header and the content need, within the window's margins.
    QRect placement(QSize area) const override;

    DialogHeader* header() const { return header_; }
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Placed again whenever the content asks for another height (a section that unfolds, rows
    // added), not only when the window changes.
    bool event(QEvent* event) override;

private:
    DialogHeader* header_;
    QWidget* content_;
    qreal width_;
    QColor fill_;
};

} // namespace halvoro

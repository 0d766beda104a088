#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace halvoro {

class DialogForm;

// The content of a dialog route that decides where it sits in the route's area (the window):
// the dialog frames size themselves by the window's size and orientation.
class DialogFrame : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual QRect placement(QSize area) const = 0;
    // A rectangle of `size` in the middle of `area`.
    static QRect centredIn(QSize area, QSize size);
};

// A modal dialog over a window: frameless, as large as the window, painting the window blurred
// behind its content. It owns the content and is deleted once closed. The content's own buttons
// close it through `closeEnclosing`; Escape and, where allowed, a tap beside the content close
// it too, calling nothing of the content's.
class DialogRoute : public QDialog {
    Q_OBJECT
public:
    struct Options {
        // The Gaussian blur of the window behind, in logical pixels.
        qreal blurSigma = 5;
        // A tap beside the content closes the route.
        bool barrierDismissible = true;
        // The content grows from nothing in the middle and fades in over `kHeroMs`.
        bool hero = false;
        // With `hero`: the content grows out of this rectangle of the window instead (the tile
        // that opened it), so the tile seems to fly into the dialog.
        std::optional<QRect> heroFrom{};
    };
    static constexpr int kHeroMs = 500;

    // Opens `content` over the window of `from` (a dialog route when `from` sits in one) and
    // returns at once.
    static DialogRoute* open(QWidget* from, QWidget* content, Options options);
    static DialogRoute* open(QWidget* from, QWidget* content) { return open(from, content, {}); }
    // A form has no frame of its own: `openDialog` opens it in one, with its title and close
    // button. Opened here it would float bare over the window.
    static DialogRoute* open(QWidget* from, DialogForm* form, Options options) = delete;
    static DialogRoute* open(QWidget* from, DialogForm* form) = delete;
    // Closes the route `inside` sits in; false when it sits in none.
    static bool closeEnclosing(QWidget* inside);
    // Closes the route `inside` sits in, then runs `callback` (when set): a callback that opens
    // the next dialog opens it once this one has gone.
    static void closeThen(QWidget* inside, const std::function<void()>& callback);
    // The topmost open route over `window`, if any.
    static DialogRoute* topmostOver(QWidget* window);
    // Shows `window` in front, with the routes open over it still above it (lowest first) and
    // the topmost one active: a route raised behind its window would block every click on it.
    static void bringToFront(QWidget* window);

    QWidget* content() const { return content_; }
    bool transitionRunning() const;
    // Where the content is drawn at `t` (0 to 1) of the hero transition towards `target`.
    static QRectF heroRect(qreal t, const std::optional<QRect>& from, const QRectF& target);
    // `image` blurred with a Gaussian of `sigma` on both axes.
    static QImage blurred(const QImage& image, qreal sigma);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogRoute(QWidget* window, QWidget* content, Options options);
    void followWindow();
    void placeContent();
    void startHero();

    QPointer<QWidget> window_;
    QWidget* content_;
    Options options_;
    QImage behind_;
    // While the hero transition runs, the content is drawn from this picture.
    QPixmap heroPicture_;
    QVariantAnimation* hero_ = nullptr;
};

} // namespace halvoro

#pragma once

#include <QIcon>
#include <QToolButton>

class QAbstractButton;
class QVariantAnimation;

namespace halvoro {

// A flat icon button whose icon turns once round each time it is pressed, from the start again
// on every press: it shows that a refresh was asked for, not that an answer came. A page that
// redraws its buttons while one turns hands each new button the same `turn` (made by
// makeTurn), so the turn goes on across the redraw.
class TurningIconButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 1500;

    // One whole turn of `turnMs`, owned by `owner`.
    static QVariantAnimation* makeTurn(QObject* owner, int turnMs = kTurnMs);

    // Without `turn` the button keeps a turn of its own.
    TurningIconButton(const QIcon& icon, int side, QVariantAnimation* turn = nullptr,
                      QWidget* parent = nullptr);

    // How far the icon has turned on this press, from 0 to 1 (a whole turn).
    qreal turned() const;
    QVariantAnimation* turn() const { return turn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon picture_;
    QVariantAnimation* turn_;
};

// The same turn for the icon of a button that shows a text beside it: `button` shows `icon`
// turned as `turn` (made by makeTurn) runs, and each press starts `turn` from the beginning.
// A redrawn button handed the same `turn` goes on turning with it.
void turnIconOnPress(QAbstractButton* button, const QIcon& icon, QVariantAnimation* turn);

} // namespace halvoro

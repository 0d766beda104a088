/*
 * Draws the follow pill once, in the constructor, from the state it is given: colours first, then
 * a spinner or an icon with its text, then the press action. Nothing here updates it afterwards,
 * so a change of state takes a new widget, which is how MusicEntryDialog uses it.
 */
#include "ui/music/library/cards/MusicFollowingButtonWidget.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QLabel>

#include <utility>

namespace halvoro {

MusicFollowingButtonWidget::MusicFollowingButtonWidget(MusicFollowingButton button,
                                                       const Auth& auth, const ThemeColors& theme,
                                                       Language language, QWidget* parent)
    : MusicCardButton(parent) {
    setFixedSize(kSize);
    const QColor ink = button.following ? QColor(Qt::white) : theme.textColor;
    setFill(button.following ? kIndigo : QColor(), -1);
    setOutline(button.following ? kIndigo : theme.textColor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    row->addStretch();
    if (button.loading) {
        row->addWidget(new CircularProgress(20, ink));
    } else {
        row->addWidget(
            new SymbolView(button.following ? Symbol::CheckCircle : Symbol::Add, ink, 20));
        auto* text =
            new QLabel(button.following ? textIn(language, "دنبال شده", "Following", "تتابعه")
                                        : textIn(language, "دنبال کردن", "Follow", "متابعة"));
        setMusicCardInk(*text, ink);
        // The label covers part of the pill; letting mouse events through it leaves the press to
        // the button underneath.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text);
    }
    row->addStretch();
    setActions(std::move(button.onPressed), {});
    // Without a user the pill stays enabled; a guest user turns it off.
    setEnabled(!(auth.user && auth.user->guest));
}

} // namespace halvoro

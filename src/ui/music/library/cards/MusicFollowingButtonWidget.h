#pragma once

#include "core/support/l10n/Language.h"
#include "ui/music/library/cards/MusicCardParts.h"

#include <functional>

namespace halvoro {

class Auth;
struct ThemeColors;

struct MusicFollowingButton {
    // A follow request runs: a progress indicator in place of the icon and text.
    bool loading = false;
    bool following = false;
    std::function<void()> onPressed{};
};

// The pill that follows or stops following an artist or playlist: filled indigo with a tick and
// "Following" when followed, outlined with a plus and "Follow" otherwise. A guest sees it but
// cannot press it.
class MusicFollowingButtonWidget : public MusicCardButton {
    Q_OBJECT
public:
    static constexpr QSize kSize{150, 40};

    MusicFollowingButtonWidget(MusicFollowingButton button, const Auth& auth,
                               const ThemeColors& theme, Language language,
                               QWidget* parent = nullptr);
};

} // namespace halvoro

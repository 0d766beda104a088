/*
 * Stacks the home tab and four further tabs and follows the page controller: the controller holds
 * the current tab, and each change signal copies it into the stack.
 */
#include "ui/music/library/home/MusicServerView.h"

#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/library/home/ServerHomeTab.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/music/page/MusicPlayerPageController.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/EmptyListHint.h"

#include <QVBoxLayout>

namespace halvoro {

MusicServerView::MusicServerView(MusicPlayerPageController& page, const MusicLibraryParts& library,
                                 const MusicServerTabs& tabs, QWidget* parent)
    : QStackedWidget(parent), home_(new ServerHomeTab(page, library)) {
    setObjectName(QStringLiteral("musicServerView"));
    addWidget(home_);
    // The order sets the stack index: home is 0, then songs 1, artists 2, playlists 3 and search
    // 4, which has to match currentTab().
    for (const MusicServerTabs::Make& make :
         {tabs.makeSongsTab, tabs.makeArtistsTab, tabs.makePlaylistsTab, tabs.makeSearchTab}) {
        // A tab's own bar starts under the page's app bar.
        auto* inset = new QWidget;
        auto* column = new QVBoxLayout(inset);
        column->setContentsMargins(0, MusicPlayerPage::kAppBarHeight, 0, 0);
        // A factory that is unset or returns null gets the hint instead, so the indices after it
        // don't shift.
        QWidget* tab = make ? make(page, inset) : nullptr;
        if (!tab) {
            tab = emptyListHint(uiText(AppLocalizations(library.language).notAvailableYet()),
                                library.theme);
            tab->setObjectName(QStringLiteral("musicTabNotYet"));
        }
        column->addWidget(tab);
        addWidget(inset);
    }
    // Set by hand once, since `changed` reports later changes.
    setCurrentIndex(page.currentTab());
    connect(&page, &MusicPlayerPageController::changed, this,
            [this, &page] { setCurrentIndex(page.currentTab()); });
}

} // namespace halvoro

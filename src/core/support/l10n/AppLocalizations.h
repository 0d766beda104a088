#pragma once

#include "core/support/l10n/Language.h"

#include <string>
#include <string_view>

namespace halvoro {

// The user texts in one language. A text is picked at the place where it is shown: the Persian
// form for Persian, the English form for English and the Arabic form otherwise. The application
// object knows the language the user chose.
class AppLocalizations {
public:
    explicit AppLocalizations(Language language) : _language(language) {}

    Language language() const { return _language; }

    // The entry pages.
    std::string_view version() const;
    std::string_view retry() const;
    std::string_view pleaseWait() const;
    std::string_view settings() const;
    // The line under the code field naming the (masked) e-mail address the code went to too.
    std::string verificationCodeAlsoSentTo(std::string_view email) const;
    // The notice of a second start while the application runs in another window.
    std::string_view alreadyOpenTitle() const;
    std::string_view alreadyOpenUseThatWindow() const;
    std::string_view close() const;
    // What an empty list says instead of nothing: the scene list, the support conversation.
    std::string_view noScenesYet() const;
    std::string_view noTicketMessagesYet() const;

    // The message boxes and pads.
    std::string_view ok() const;
    std::string_view cancel() const;
    std::string_view understand() const;
    std::string_view enterSentCode() const;
    std::string_view enterTheMobileNumber() const;
    std::string_view changePassword() const;
    std::string_view warning() const;
    std::string_view passwordIsNotCorrect() const;
    std::string_view continueText() const;

    // Unit words of a spelled-out duration and the conjunction that joins its parts.
    std::string_view day() const;
    std::string_view hour() const;
    std::string_view minute() const;
    std::string_view second() const;
    std::string_view millisecond() const;
    std::string_view conjunction() const;

    // The dialog toolkit's pickers; their "Ok" reads otherwise in Arabic than the message boxes'.
    std::string_view pickerOk() const;
    std::string_view selectTime() const;
    std::string_view selectRegionColor() const;
    std::string_view reset() const;

    // The building page, its region tiles and the region dialog.
    std::string_view back() const;
    // A board named this computer a wall panel in a message it could not verify.
    std::string_view becomePanelQuestion() const;
    std::string_view selectFloor() const;
    std::string_view wifiPassPhraseWithheld() const;
    std::string_view error() const;
    std::string_view boardNotAnswering() const;
    std::string_view changeNotSent() const;
    // A change of an alarm panel before its board's first report, which is not sent.
    std::string_view alarmPanelNotReported() const;
    std::string_view allLightsOff() const;
    std::string_view allLightsOn() const;

    // The support ticket page.
    std::string_view ticketAttention() const;
    std::string_view ticketReplyTextRequired() const;
    std::string_view ticketMaxFileSize() const;
    std::string_view ticketDownload() const;
    std::string_view ticketDownloaded() const;
    std::string_view ticketMessageHint() const;
    std::string ticketConversationOf(std::string_view buildingName) const;
    // The day badges: "امروز", "دیروز" and "جدید" as the language reads them.
    std::string_view ticketToday() const;
    std::string_view ticketYesterday() const;
    std::string_view ticketNew() const;

    // The item dialog frame, its history list and the generic item dialog.
    std::string_view enterItemName() const;
    std::string_view enterGroupName() const;
    std::string_view deviceIsDownloadingFromServer() const;
    std::string_view doneSuccessfully() const;
    // A rename confirmed without a change.
    std::string_view nothingChanged() const;
    std::string_view history() const;
    std::string_view noLogs() const;
    std::string_view on() const;
    std::string_view off() const;

    // The scene list and its edit dialog.
    std::string_view scenarios() const;
    std::string_view edit() const;
    std::string_view deleteText() const;
    std::string_view areYouSureToDelete() const;

    // The building's feature menu ("Murelda" and the building charge read the same in every
    // language; "Scenarios" and "Settings" are the texts above).
    std::string_view devices() const;
    std::string_view programs() const;
    std::string_view security() const;
    std::string_view music() const;
    std::string_view powerManager() const;
    std::string_view tempAndHum() const;
    std::string_view guest() const;
    std::string_view logs() const;
    std::string_view remotes() const;
    // Persian in Persian, English in every other language.
    std::string_view sharedItems() const;
    // The notice of a link or code put on the clipboard: its title and message.
    std::string_view linkShare() const;
    std::string_view copiedInMemory() const;
    // What an entry whose screens are still to come says.
    std::string_view notAvailableYet() const;

    // The dashboard and its side menu.
    std::string_view dashboard() const;
    std::string_view touchPanel() const;
    std::string_view registerEmail() const;
    std::string_view confirmEmail() const;
    std::string_view synchronize() const;
    std::string_view addDevice() const;
    std::string_view packageManager() const;
    std::string_view downloadVersion() const;
    std::string_view inbox() const;
    std::string_view logout() const;
    std::string_view changeUserName() const;
    std::string_view enterYourEmail() const;

    // The item selector and the icon-style selector ("reset" is the pickers' text above).
    // English in Arabic too.
    std::string_view selectItemIcon() const;
    // The item selector opened without a candidate in any region of the building.
    std::string_view noItemToSelect() const;

private:
    struct Forms {
        std::string_view persian;
        std::string_view english;
        std::string_view arabic;
    };
    std::string_view pick(const Forms& forms) const;

    Language _language;
};

} // namespace halvoro

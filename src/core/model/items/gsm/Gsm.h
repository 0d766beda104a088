#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <optional>

namespace halvoro {

// A board's GSM modem: SIM state, operator, signal and USSD answers.
class Gsm : public Item, public ShowInRegion {
public:
    // Takes the SIM's number from the options' "mobile" when it is a text.
    explicit Gsm(const Item& item);

    // 0 to 31.
    std::int64_t signal = 0;
    std::string operatorName;
    std::string lastUssdAnswer;
    bool simInternetEnabled = true;
    // Not reported until the board or the user says.
    std::optional<bool> simActive;
    // The SIM's number as the server keeps it for the item.
    std::string mobile;

    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;

    // Asks the module for its state.
    void getGsmInfo() const;
    // Dials `code`; `cancel` for the dialog's fixed operator codes, not for a code the user typed.
    void sendUssd(const std::string& code, bool cancel) const;
    // Lets the SIM use mobile internet or not; `simInternetEnabled` follows the board's answer.
    void sendConfig(bool enableInternet) const;
};

} // namespace halvoro

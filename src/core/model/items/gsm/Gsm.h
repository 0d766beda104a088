#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <QByteArray>

#include <optional>

namespace halvoro {

// A board's GSM modem: SIM state, operator, signal and USSD answers.
class Gsm : public Item, public ShowInRegion {
public:
    // Takes the SIM's number from the options' "mobile" when it is a text.
    explicit Gsm(ItemRecord item);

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
    // Applies "signal", "active", "enableInternet" (1 is on), "operator", "result" and
    // "hexResult" (which wins over "result"), in that order, and redraws when one of them
    // changed. The modem's other state keys are type-checked only. Throws json::JsonReadError at
    // the first mistyped key or a "hexResult" that is not hexadecimal: the keys before it stay
    // applied and nothing is redrawn.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;

    // Asks the module for its state.
    void getGsmInfo() const;
    // Dials `code`; `cancel` for the dialog's fixed operator codes, not for a code the user typed.
    void sendUssd(const std::string& code, bool cancel) const;
    // Lets the SIM use mobile internet or not; `simInternetEnabled` follows the board's answer.
    void sendConfig(bool enableInternet) const;
    // Activates (or deactivates) the SIM: shown at once, before the board answers.
    void sendActiveCommand(bool active);

    // A modem's hex-coded answer: the bytes as UTF-8 when they read as UTF-8 without control
    // characters (a tab or a line break aside), else as big-endian UCS-2 when they read so
    // (without them, when they read as UTF-8 with them), else as UTF-8 with them, else "".
    // Throws json::JsonReadError for an odd length or a non-hex pair.
    static std::string hexToString(std::string_view hex);
    // Big-endian UCS-2 pairs as UTF-8; none for an odd byte count.
    static std::optional<std::string> decodeUCS2Bytes(const QByteArray& bytes);
};

} // namespace halvoro

#include "core/model/items/gsm/Gsm.h"

#include "core/model/item/ItemKind.h"
#include "core/protocol/telegram/GET_GSM_INFO.h"
#include "core/protocol/telegram/GSM_SEND_USSD.h"
#include "core/protocol/telegram/SEND_GSM_CONFIG.h"
#include "core/support/JsonRead.h"

#include <QStringDecoder>

#include <algorithm>
#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(gsmModule, Gsm);
namespace {

// The activation has no telegram class: the modem takes this plain map.
constexpr std::int64_t kActivateCom = 1;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QByteArray hexBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) throw json::JsonReadError("\"hexResult\" of an odd length");
    QByteArray bytes;
    bytes.reserve(qsizetype(hex.size() / 2));
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw json::JsonReadError("\"hexResult\" is not hexadecimal");
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    // A leading byte-order mark is text the modem sent, not a marker to drop; a sequence cut
    // off at the end is an error, not a part kept for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// A character no answer holds: a control other than a tab or a line break.
bool holdsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t code = c.unicode();
        const bool lineOrTab = code == u'\t' || code == u'\n' || code == u'\r';
        return (code < 0x20 && !lineOrTab) || (code >= 0x7F && code < 0xA0);
    });
}

std::optional<QString> ucs2(const QByteArray& bytes) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        text.append(QChar(char16_t((std::uint8_t(bytes[i]) << 8) | std::uint8_t(bytes[i + 1]))));
    return text;
}

} // namespace

Gsm::Gsm(ItemRecord item) : Item(std::move(item)) {
    if (const Json* number = option("mobile"); number && number->is_string())
        mobile = number->get<std::string>();
}

void Gsm::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void Gsm::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] {
        return std::tuple(signal, simActive, simInternetEnabled, operatorName, lastUssdAnswer);
    };
    const auto before = shown();
    signal = json::integer(json, "signal", signal);
    if (const Json* active = json::find(json, "active"); active && !active->is_null())
        simActive = json::requiredBoolean(json, "active");
    simInternetEnabled = json::intFlag(json, "enableInternet", simInternetEnabled);
    // The modem's health flags: not shown, but a mistyped one still spoils the update.
    for (const char* flag : {"isOk", "registered", "mqtt"})
        std::ignore = json::boolean(json, flag);
    std::ignore = json::integer(json, "simState");
    operatorName = json::text(json, "operator", operatorName);
    std::ignore = json::integer(json, "com");
    std::ignore = json::integer(json, "state");
    lastUssdAnswer = json::text(json, "result", lastUssdAnswer);
    if (json::find(json, "hexResult"))
        lastUssdAnswer = hexToString(json::requiredText(json, "hexResult"));
    if (shown() != before) updateViews();
}

std::span<const std::string_view> Gsm::messageKeys() const {
    static constexpr std::string_view keys[] = {"signal",   "active", "enableInternet",
                                                "operator", "result", "hexResult"};
    return keys;
}

void Gsm::getGsmInfo() const {
    sendTelegramCommand(GET_GSM_INFO(id));
}

void Gsm::sendUssd(const std::string& code, bool cancel) const {
    sendTelegram(GSM_SEND_USSD(id, code, cancel).toJson());
}

void Gsm::sendConfig(bool enableInternet) const {
    sendTelegram(SEND_GSM_CONFIG(id, enableInternet).toJson());
}

void Gsm::sendActiveCommand(bool active) {
    simActive = active;
    Json telegram = newTelegram(kActivateCom);
    telegram["active"] = active;
    sendTelegram(telegram);
    updateViews();
}

std::string Gsm::hexToString(std::string_view hex) {
    const QByteArray bytes = hexBytes(hex);
    const auto asUtf8 = strictUtf8(bytes);
    if (asUtf8 && !holdsControl(*asUtf8)) return asUtf8->toStdString();
    // UCS-2 whose bytes are all below 0x80 (every Persian or Arabic text, "سلام" is
    // 0633064406270645) is valid UTF-8 too, but one full of control characters.
    const auto asUcs2 = ucs2(bytes);
    if (asUtf8 && (!asUcs2 || holdsControl(*asUcs2))) return asUtf8->toStdString();
    return asUcs2 ? asUcs2->toStdString() : std::string();
}

std::optional<std::string> Gsm::decodeUCS2Bytes(const QByteArray& bytes) {
    const auto text = ucs2(bytes);
    if (!text) return std::nullopt;
    return text->toStdString();
}

} // namespace halvoro

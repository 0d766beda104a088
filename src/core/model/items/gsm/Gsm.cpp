#include "core/model/items/gsm/Gsm.h"

#include "core/protocol/telegram/GET_GSM_INFO.h"
#include "core/protocol/telegram/GSM_SEND_USSD.h"
#include "core/protocol/telegram/SEND_GSM_CONFIG.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

Gsm::Gsm(const Item& item) : Item(item) {
    if (const Json* number = option("mobile"); number && number->is_string())
        mobile = number->get<std::string>();
}

void Gsm::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void Gsm::getGsmInfo() const {
    sendTelegram(GET_GSM_INFO(id).toJson());
}

void Gsm::sendUssd(const std::string& code, bool cancel) const {
    sendTelegram(GSM_SEND_USSD(id, code, cancel).toJson());
}

void Gsm::sendConfig(bool enableInternet) const {
    sendTelegram(SEND_GSM_CONFIG(id, enableInternet).toJson());
}

} // namespace halvoro

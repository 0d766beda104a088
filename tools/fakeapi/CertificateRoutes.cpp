// Certificates of boards and touch panels, and the token a panel gets over mutual TLS.
#include "AccountStore.h"
#include "ApiData.h"
#include "ApiRoutes.h"
#include "core/support/JsonCodec.h"

namespace halvoro::fakeapi {

void ApiRoutes::addCertificateRoutes() {
    // The device's enciphered request is its proof: no token is asked for.
    add("/api/signCertificate", Access::open, [this](const ApiRequest& request, const Caller&) {
        return ApiReply::json(data_.certificates.sign(request.jsonBody(), data_.accounts));
    });
}

void ApiRoutes::addMutualTlsRoutes() {
    // Only the mutual-TLS listener serves this: the handshake already refused a client without
    // a certificate of the test CA.
    add("/api/mtls/getToken", Access::open, [](const ApiRequest& request, const Caller&) {
        if (request.extraSegments.size() != 1 || !parseInteger(request.extraSegments[0]))
            return ApiReply::notFound();
        return ApiReply::json(
            {{"access_token", randomText(40, "abcdefghijklmnopqrstuvwxyz0123456789")}});
    });
}

} // namespace halvoro::fakeapi

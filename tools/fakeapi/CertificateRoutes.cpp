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
    // Only the mutual-TLS listener serves these: the handshake already refused a client without
    // a certificate of the test CA. The panel's enciphered body is its proof of the key text.
    add("/api/mtls/getToken", Access::open, [this](const ApiRequest& request, const Caller&) {
        if (request.extraSegments.size() != 1 || !parseInteger(request.extraSegments[0]))
            return ApiReply::notFound();
        const auto inner = data_.certificates.openRelayed(request.jsonBody(), data_.accounts);
        if (!inner || inner->value("url", Json()) != "api/mtls/getToken")
            return ApiReply::json({{"errors", {{"The request does not decipher."}}}}, 403);
        return ApiReply::json({{"access_token", data_.certificates.issueMtlsToken()}});
    });
    // A panel's request to the main API, relayed: answered with what it asked for, once its
    // token and its enciphered body hold up.
    add("/api/mtls/deviceRequests", Access::open, [this](const ApiRequest& request, const Caller&) {
        const auto token = request.bearer();
        if (!token || !data_.certificates.isIssued(*token)) return ApiReply::unauthenticated();
        const auto inner = data_.certificates.openRelayed(request.jsonBody(), data_.accounts);
        if (!inner) return ApiReply::json({{"errors", {{"The request does not decipher."}}}}, 403);
        return ApiReply::json({{"msg", "ok"},
                               {"url", inner->value("url", Json())},
                               {"parameters", inner->value("parameters", Json())}});
    });
}

} // namespace halvoro::fakeapi

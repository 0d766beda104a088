#pragma once

#include "core/services/api/ApiManager.h"
#include "core/support/ServerGateway.h"

namespace halvoro {

// The maker's servers as the core asks for them, over HTTPS: each call is one `ApiManager`.
class ApiGateway final : public ServerGateway {
public:
    explicit ApiGateway(ApiContext& context) : context_(context) {}

    void call(Urls endpoint, const Query& query, bool withToken, Answer answer) override;
    void callAt(Urls endpoint, const std::string& urlParam, bool withToken, Answer answer) override;
    void callWithBody(Urls endpoint, const Json& body, bool withToken, Answer answer) override;
    void callAtWithBody(Urls endpoint, const std::string& urlParam, const Json& body,
                        bool withToken, Answer answer) override;
    void callAtWithQuery(Urls endpoint, const std::string& urlParam, const Query& query,
                         bool withToken, Answer answer) override;
    void callAtWithFiles(Urls endpoint, const std::string& urlParam, const Query& query,
                         const std::string& fileField, const std::vector<LocalFile>& files,
                         Answer answer) override;
    void upload(Urls endpoint, const Query& fields, const std::string& fileField,
                const QByteArray& bytes, std::function<void(bool uploaded)> answer) override;
    void download(Urls endpoint, const std::string& urlParam, const std::string& fileName,
                  Answer answer) override;
    // Whether the main API server accepts a connection within a few seconds: the desktop has
    // no unprivileged ICMP echo.
    void checkConnectedToInternet(std::function<void(bool connected)> answer) override;

private:
    ApiContext& context_;
};

} // namespace halvoro

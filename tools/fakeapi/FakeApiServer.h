#pragma once

#include <QAbstractHttpServer>

namespace halvoro::fakeapi {

class ApiRoutes;
struct ApiReply;
class TestControl;

// The HTTP side: every request is recorded, meets the faults a test set, then the endpoint
// answers. Delayed answers wait on timers, so one slow answer holds up no other request.
class FakeApiServer : public QAbstractHttpServer {
public:
    FakeApiServer(const ApiRoutes& routes, TestControl& control, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, ApiReply reply, int delayMs);
    void drop(QTcpSocket* socket, int delayMs);

    const ApiRoutes& routes_;
    TestControl& control_;
};

} // namespace halvoro::fakeapi

/*
 * Takes each HTTP request through the test control and the routes and writes the answer. Requests
 * under the control's own prefix are answered by it directly. The others are recorded, then
 * checked for a fault, and reach the routes unless the fault replaces the answer. Replies from the
 * routes pass through the language step; replies made by a fault do not. Answers and dropped
 * connections can wait on timers, so the socket may be gone when they run.
 */
#include "FakeApiServer.h"

#include "ApiRoutes.h"
#include "ReplyLanguage.h"
#include "TestControl.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace halvoro::fakeapi {
namespace {

constexpr char kMalformedBody[] = "<html><body>502 Bad Gateway</body></html>";

void write(QHttpServerResponder& responder, const ApiReply& reply) {
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
    if (reply.location.isEmpty())
        responder.write(reply.body, {{"Content-Type", reply.contentType}}, status);
    else
        responder.write(reply.body,
                        {{"Content-Type", reply.contentType}, {"Location", reply.location}},
                        status);
}

} // namespace

FakeApiServer::FakeApiServer(const ApiRoutes& routes, TestControl& control, QObject* parent)
    : QAbstractHttpServer(parent), routes_(routes), control_(control) {}

bool FakeApiServer::handleRequest(const QHttpServerRequest& httpRequest, QTcpSocket* socket) {
    ApiRequest request = ApiRequest::read(httpRequest);
    // Decided before recording and faults, so a test's own control calls do not show up in its
    // record and no fault can cut it off from the control.
    if (request.path().starts_with(TestControl::prefix)) {
        answer(httpRequest, socket, control_.handle(request), 0);
        return true;
    }
    // Recorded before the fault is applied, so a request that is dropped or answered with an error
    // is in the record too.
    control_.record(request);
    const std::optional<Fault> fault = control_.takeFault(request.path());
    const std::string language = request.header("accept-language");
    // The order sets what wins when a fault combines several settings: drop before malformed,
    // malformed before status. In those three cases the routes are not called, so the request
    // changes no data.
    if (!fault) {
        answer(httpRequest, socket, inLanguage(routes_.serve(request), language), 0);
    } else if (fault->drop) {
        drop(socket, fault->delayMs);
    } else if (fault->malformed) {
        // The status is the fault's if it has one, otherwise 200, which gives the client a success
        // whose body is not JSON.
        answer(httpRequest, socket,
               {fault->status.value_or(200), QByteArray(kMalformedBody), "text/html", {}},
               fault->delayMs);
    } else if (fault->status) {
        answer(httpRequest, socket,
               {*fault->status, fault->body, "application/json",
                QByteArray::fromStdString(fault->location)},
               fault->delayMs);
    } else {
        // A fault that sets only a delay. The routes run at once and just the writing waits, so
        // the data has already changed before the client sees the answer.
        answer(httpRequest, socket, inLanguage(routes_.serve(request), language), fault->delayMs);
    }
    // True tells QAbstractHttpServer that the request was taken; false would send it on to
    // missingHandler.
    return true;
}

void FakeApiServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    answer(request, socket, ApiReply::notFound(), 0);
}

void FakeApiServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, ApiReply reply,
                           int delayMs) {
    if (delayMs == 0) {
        QHttpServerResponder responder = makeResponder(request, socket);
        write(responder, reply);
        return;
    }
    // The responder only writes to the socket; the socket goes when its client leaves.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // The responder can be moved but not copied, so the lambda holds it through a shared pointer.
    // With `this` as context the timer does not fire once the server is destroyed.
    QTimer::singleShot(
        delayMs, this,
        [responder, socket = QPointer<QTcpSocket>(socket), reply = std::move(reply)] {
            // QPointer becomes null when the socket is deleted; the state check covers a socket
            // that still exists but whose client has disconnected.
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                write(*responder, reply);
        });
}

// The socket is the timer's context, so if it is deleted first the lambda does not run. A delay of
// 0 still waits for the event loop. abort() closes at once without flushing what is pending.
void FakeApiServer::drop(QTcpSocket* socket, int delayMs) {
    // Not at once: the server still reads from the socket while it hands the request over.
    QTimer::singleShot(delayMs, socket, [socket] { socket->abort(); });
}

} // namespace halvoro::fakeapi

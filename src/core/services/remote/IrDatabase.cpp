/*
 * Turns each request about IR codes into one call on the server gateway, and the raw reply into
 * lists of JSON objects or a single delivered flag. Reads pass the reply through irDatabaseReply
 * for the outcome and then irListOf for the list, while changes go through irDelivered, which
 * never parses the text. Both kinds wrap the caller's callback in whileSignedIn with the shared
 * self_ handle. Nothing from a reply is kept here, so the caller holds on to the ids that lead
 * from kind to brand to frame to buttons.
 */
#include "core/services/remote/IrDatabase.h"

#include "core/services/session/ServerAnswers.h"

namespace halvoro {

namespace {

using IrOutcome = IrDatabase::Outcome;

// The outcome of a "get" reply and the reply itself.
std::pair<IrOutcome, Json> irDatabaseReply(const std::optional<QByteArray>& body) {
    Json reply = answerJson(body);
    // Valid JSON that is not an object, such as a bare list, counts as failed too, not as refused.
    if (!reply.is_object()) return {IrOutcome::failed, Json()};
    const Json* msg = json::find(reply, "msg");
    // The type check has to come before the read, since get<std::string>() throws on a number or
    // null. The match is exact: "OK" is refused.
    if (!msg || !msg->is_string() || msg->get<std::string>() != "ok")
        return {IrOutcome::refused, Json()};
    return {IrOutcome::ok, std::move(reply)};
}

// The objects of the reply's list `key`; what is not an object is left out.
std::vector<Json> irListOf(const Json& reply, const char* key) {
    std::vector<Json> list;
    // A failed or refused outcome comes with a null Json, which ends here as an empty list.
    const Json* values = reply.is_object() ? json::find(reply, key) : nullptr;
    if (!values || !values->is_array()) return list;
    // Order is kept: [{"id":1}, 5, {"id":2}] gives the two objects, 1 before 2.
    for (const Json& value : *values)
        if (value.is_object()) list.push_back(value);
    return list;
}

} // namespace

// self_ holds this object's own address, so a copied instance would share a handle pointing at the
// first one; the class therefore forbids copying.
IrDatabase::IrDatabase(Parts parts) : parts_(parts), self_(std::make_shared<IrDatabase*>(this)) {}

IrDatabase::~IrDatabase() = default;

void IrDatabase::getDevices(ListAnswer answer) {
    parts_.server.call(Urls::getIRDevices, {}, true,
                       whileSignedIn(self_, parts_.auth,
                                     [answer = std::move(answer)](IrDatabase&, User&,
                                                                  std::optional<QByteArray> body) {
                                         const auto [outcome, reply] = irDatabaseReply(body);
                                         // The answer is called for every outcome and without a
                                         // null check, so it must be callable. An empty list alone
                                         // does not tell a failure from an "ok" reply without
                                         // devices; the outcome does.
                                         answer(outcome, irListOf(reply, "devices"));
                                     }));
}

void IrDatabase::getBrands(std::int64_t deviceId, ListAnswer answer) {
    parts_.server.call(Urls::getIRBrands, {{"device_id", std::to_string(deviceId)}}, true,
                       whileSignedIn(self_, parts_.auth,
                                     [answer = std::move(answer)](IrDatabase&, User&,
                                                                  std::optional<QByteArray> body) {
                                         const auto [outcome, reply] = irDatabaseReply(body);
                                         answer(outcome, irListOf(reply, "brands"));
                                     }));
}

void IrDatabase::getFrames(std::int64_t brandId, bool airConditioner, FramesAnswer answer) {
    // Brand 12 sends brand_id=12 and power_off=Power, and for an air conditioner power_on=f_c_a_16
    // as well. The caller decides the flag; it is not checked against the brand.
    ServerGateway::Query query{{"brand_id", std::to_string(brandId)}, {"power_off", "Power"}};
    // An air conditioner's power key only switches it off: its "on" is a whole state.
    if (airConditioner) query.emplace_back("power_on", "f_c_a_16");
    parts_.server.call(Urls::getIRFrames, query, true,
                       whileSignedIn(self_, parts_.auth,
                                     [answer = std::move(answer)](IrDatabase&, User&,
                                                                  std::optional<QByteArray> body) {
                                         const auto [outcome, reply] = irDatabaseReply(body);
                                         // The two lists are read independently: an "ok" reply
                                         // lacking "testButtons" still delivers its frames, with
                                         // an empty second list.
                                         answer(outcome, irListOf(reply, "frames"),
                                                irListOf(reply, "testButtons"));
                                     }));
}

void IrDatabase::getButtons(std::int64_t frameId, ListAnswer answer) {
    parts_.server.call(Urls::getIRButtons, {{"frame_id", std::to_string(frameId)}}, true,
                       whileSignedIn(self_, parts_.auth,
                                     [answer = std::move(answer)](IrDatabase&, User&,
                                                                  std::optional<QByteArray> body) {
                                         const auto [outcome, reply] = irDatabaseReply(body);
                                         answer(outcome, irListOf(reply, "buttons"));
                                     }));
}

namespace {
ServerGateway::Answer irDelivered(const std::shared_ptr<IrDatabase*>& self, const Auth& auth,
                                  IrDatabase::Delivered done) {
    return whileSignedIn(
        self, auth, [done = std::move(done)](IrDatabase&, User&, std::optional<QByteArray> body) {
            // The caller may pass an empty callback when it does not care. True says only that
            // some text came back; a "msg" in it is not looked at.
            if (done) done(body && !body->isEmpty());
        });
}
} // namespace

void IrDatabase::setBrand(std::optional<std::int64_t> brandId, const std::string& name,
                          Delivered done) {
    // Without an id the path part is empty, and that alone marks a creation; the name travels in
    // the query either way.
    parts_.server.callAtWithQuery(Urls::setIRBrand, brandId ? std::to_string(*brandId) : "",
                                  {{"name", name}}, true,
                                  irDelivered(self_, parts_.auth, std::move(done)));
}

void IrDatabase::setFrame(std::int64_t brandId, std::optional<std::int64_t> frameId,
                          const std::string& name, Delivered done) {
    // Brand 7 alone gives "7", which creates a frame; with frame 42 it gives "7/42", which renames
    // that one.
    std::string path = std::to_string(brandId);
    if (frameId) path += "/" + std::to_string(*frameId);
    parts_.server.callAtWithQuery(Urls::setIRFrame, path, {{"name", name}}, true,
                                  irDelivered(self_, parts_.auth, std::move(done)));
}

void IrDatabase::setButtons(std::int64_t frameId, const Json& body, Delivered done) {
    parts_.server.callAtWithBody(Urls::setIRButtons, std::to_string(frameId), body, true,
                                 irDelivered(self_, parts_.auth, std::move(done)));
}

void IrDatabase::setEditingAccess(std::int64_t frameId, bool active, Delivered done) {
    // The flag selects the endpoint and is not sent itself; both take the frame id as path.
    parts_.server.callAt(active ? Urls::activeIREditingAccess : Urls::inactiveIREditingAccess,
                         std::to_string(frameId), true,
                         irDelivered(self_, parts_.auth, std::move(done)));
}

} // namespace halvoro

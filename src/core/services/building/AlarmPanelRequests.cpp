/*
 * Turns each change to an alarm panel into one gateway call and judges the reply by its message
 * alone. Most requests share one reply handler, which reports the outcome and then starts a
 * synchronise that nobody waits for. The code change instead holds its answer back until the
 * synchronise has ended, and asking for a verification starts none. Reply handlers keep the server
 * and flows by reference and not `this`, so the requests object may go before a reply comes, but
 * the flows may not.
 */
#include "core/services/building/AlarmPanelRequests.h"

#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/JsonCodec.h"
#include "core/support/ServerGateway.h"

namespace halvoro {
namespace {

using Parts = AlarmPanelRequests::Parts;
using Done = AlarmPanelRequests::Done;

// An empty `done` is allowed: calling an empty std::function would throw, so outcomes go through
// this test.
void report(const Done& done, bool accepted) {
    if (done) done(accepted);
}

// `done` hears whether the server said "ok"; an accepted change is fetched back at once.
ServerGateway::Answer synchronisedAnswer(Parts parts, Done done) {
    return [parts, done = std::move(done)](std::optional<QByteArray> body) {
        const bool accepted = answerMsg(body) == "ok";
        // The caller hears before the synchronise begins, so code that reads the panel inside
        // `done` may still find the old options.
        report(done, accepted);
        if (accepted) parts.flows.synchronize([] {});
    };
}

std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

void AlarmPanelRequests::askCodeChange(std::int64_t buildingId, std::int64_t panelId,
                                       Done done) const {
    parts_.server.call(Urls::changeSecurityPasswordVerification,
                       {{"building_id", decimal(buildingId)}, {"security_id", decimal(panelId)}},
                       true, [done = std::move(done)](std::optional<QByteArray> body) {
                           report(done, answerMsg(body) == "ok");
                       });
}

void AlarmPanelRequests::changeCode(std::int64_t buildingId, std::int64_t panelId,
                                    const std::string& verification, const std::string& code,
                                    Done done) const {
    // Ids travel as text in the body too: panel 42 is sent as "42", not as a JSON number.
    const Json body{{"building_id", decimal(buildingId)},
                    {"security_id", decimal(panelId)},
                    {"verification", verification},
                    {"password", code}};
    parts_.server.callWithBody(
        Urls::changeSecurityPassword, body, true,
        [flows = &parts_.flows, done = std::move(done)](std::optional<QByteArray> reply) {
            if (answerMsg(reply) != "ok") return report(done, false);
            // `done` is copied into both callbacks. The second acts on false alone, so a success
            // told to both is still reported once. False can therefore also mean that the server
            // took the new code but the synchronise failed.
            flows->synchronize([done] { report(done, true); },
                               [done](bool synchronised) {
                                   if (!synchronised) report(done, false);
                               });
        });
}

void AlarmPanelRequests::addUser(std::int64_t panelId, std::int64_t userId, const std::string& code,
                                 Done done) const {
    // Here `id` is the panel and `user_id` the user. In setAdmin and deleteUser `id` is the user
    // and the panel is `security_id`, so the fields cannot be copied from one request to another.
    const Json body{{"id", decimal(panelId)}, {"user_id", decimal(userId)}, {"password", code}};
    parts_.server.callWithBody(Urls::addSecurityUser, body, true,
                               synchronisedAnswer(parts_, std::move(done)));
}

void AlarmPanelRequests::setAdmin(std::int64_t panelId, std::int64_t userId, Done done) const {
    parts_.server.call(Urls::setSecurityAdmin,
                       {{"security_id", decimal(panelId)}, {"id", decimal(userId)}}, true,
                       synchronisedAnswer(parts_, std::move(done)));
}

void AlarmPanelRequests::deleteUser(std::int64_t panelId, std::int64_t userId, Done done) const {
    parts_.server.call(Urls::deleteSecurityUser,
                       {{"security_id", decimal(panelId)}, {"id", decimal(userId)}}, true,
                       synchronisedAnswer(parts_, std::move(done)));
}

void AlarmPanelRequests::setCallReceive(std::int64_t panelId, std::int64_t userId, bool on,
                                        Done done) const {
    ServerGateway::Query query{{"security_id", decimal(panelId)}, {"id", decimal(userId)}};
    // Calls off is told by leaving the flag out.
    if (on) query.emplace_back("checked", "true");
    // The panel's id goes out twice, as the call's own argument and as `security_id` in the query.
    parts_.server.callAtWithQuery(Urls::userCall, decimal(panelId), query, true,
                                  synchronisedAnswer(parts_, std::move(done)));
}

void AlarmPanelRequests::saveNumber(std::int64_t panelId, const std::string& name,
                                    const std::string& mobile, bool call,
                                    std::optional<std::int64_t> numberId, Done done) const {
    ServerGateway::Query query{{"id", decimal(panelId)}, {"name", name}, {"mobile", mobile}};
    if (call) query.emplace_back("call", "true");
    // Without `numberId` the field is left out altogether, which is how the server tells a new
    // number from a change; with 7 it is sent as "7".
    if (numberId) query.emplace_back("adt_security_contact_id", decimal(*numberId));
    parts_.server.call(Urls::addContact, query, true, synchronisedAnswer(parts_, std::move(done)));
}

void AlarmPanelRequests::deleteNumber(std::int64_t panelId, std::int64_t numberId,
                                      Done done) const {
    // The panel goes beside the query here, and `id` is the phone number's own id.
    parts_.server.callAtWithQuery(Urls::deleteContact, decimal(panelId),
                                  {{"id", decimal(numberId)}}, true,
                                  synchronisedAnswer(parts_, std::move(done)));
}

} // namespace halvoro

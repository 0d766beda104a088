/*
 * Sends a wall panel's access rights and regions to the server and follows a successful save
 * through to the end. The request body is built from the panel's configuration, and the reply is
 * read only while the account is still signed in and this service exists. After an "ok" the panel
 * is told to synchronise, the session is saved and the account is downloaded again, and only then
 * does the caller get its answer.
 */
#include "core/services/session/TouchPanelAccessService.h"

#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"

namespace halvoro {

TouchPanelAccessService::TouchPanelAccessService(Parts parts)
    : parts_(parts), self_(std::make_shared<TouchPanelAccessService*>(this)) {}

TouchPanelAccessService::~TouchPanelAccessService() = default;

Json TouchPanelAccessService::accessBody(const TouchPanelConfig& config,
                                         const std::vector<std::int64_t>& regions) {
    Json body = Json::object();
    body["scene"] = touchPanelScenarioAccessName(config.scenario);
    // A right that is off is left out of the body rather than sent as 0.
    if (config.settings) body["settings"] = 1;
    if (config.security) body["security"] = 1;
    if (config.sms) body["sms"] = 1;
    body["regions"] = regions;
    return body;
}

void TouchPanelAccessService::save(const std::shared_ptr<TouchPanel>& panel,
                                   const std::vector<std::int64_t>& regions, Done done) {
    // A panel without a configuration is saved with the default one.
    const Json body = accessBody(panel->config.value_or(TouchPanelConfig()), regions);
    // Shared by both callbacks: it records that the guarded reader ran, so the caller is not
    // answered a second time below.
    auto answered = std::make_shared<bool>(false);
    auto read = whileSignedIn(self_, parts_.auth,
                              [panel, done, answered](TouchPanelAccessService& self, User&,
                                                      std::optional<QByteArray> reply) {
                                  *answered = true;
                                  // Any other answer, or none, stops here: the panel is not called
                                  // and the session is not saved.
                                  if (answerMsg(reply) != "ok") return done(false);
                                  panel->sendSyncCommand();
                                  self.parts_.flows.save();
                                  // The server holds the change whether or not the account's
                                  // download succeeds.
                                  self.parts_.flows.synchronize({}, [done](bool) { done(true); });
                              });
    parts_.server.callAtWithBody(
        Urls::editTouchPanel, std::to_string(panel->id), body, true,
        [read = std::move(read), done, answered](std::optional<QByteArray> reply) {
            read(std::move(reply));
            // Signed out or gone meanwhile: the caller still hears.
            if (!*answered) done(false);
        });
}

} // namespace halvoro

/*
 * Renames items and item groups on the server and carries the new name into the local record after
 * an "ok". Both public methods build a query and an `apply` step and leave the rest to `send`,
 * which reads the answer through `whileSignedIn`. `apply` sets the name, saves the session and
 * redraws, and only then does the caller's callback run.
 */
#include "core/services/session/ItemRenameService.h"

#include "core/model/item/Item.h"
#include "core/model/layout/ItemGroup.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"

namespace halvoro {
namespace {

// Sends the rename; `apply` names the record once the server said "ok". An answer after the
// account changed touches nothing and says nothing was renamed.
template <typename Apply>
void send(ItemRenameService::Parts& parts, const std::shared_ptr<ItemRenameService*>& self,
          Urls endpoint, ServerGateway::Query query, Apply apply, ItemRenameService::Done done) {
    // `done` is called from inside the wrapped reader only, so an answer that `whileSignedIn`
    // holds back calls nothing.
    parts.server.call(endpoint, query, true,
                      whileSignedIn(self, parts.auth,
                                    [apply = std::move(apply), done = std::move(done)](
                                        ItemRenameService&, User&, std::optional<QByteArray> body) {
                                        const bool renamed = answerMsg(body) == "ok";
                                        if (renamed) apply();
                                        if (done) done(renamed);
                                    }));
}

} // namespace

// The shared cell holds this object's address, which is why the class can be neither copied nor
// moved.
ItemRenameService::ItemRenameService(Parts parts)
    : parts_(parts), self_(std::make_shared<ItemRenameService*>(this)) {}

ItemRenameService::~ItemRenameService() = default;

void ItemRenameService::renameItem(const std::shared_ptr<Item>& item, const std::string& name,
                                   Done done) {
    if (!item) return;
    send(
        parts_, self_, Urls::renameItem,
        {{"id", std::to_string(item->id)},
         {"name", name},
         {"building_id", std::to_string(item->buildingId)}},
        [this, item, name] {
            // Title and name are kept equal. The captured pointer keeps the item alive until the
            // answer, even if its building drops it meanwhile.
            item->storedName = name;
            item->storedTitle = name;
            parts_.flows.save();
            item->updateViews();
        },
        std::move(done));
}

void ItemRenameService::renameGroup(const std::shared_ptr<ItemGroup>& group,
                                    const std::string& name, Done done) {
    if (!group) return;
    send(
        parts_, self_, Urls::renameGroup,
        {{"id", std::to_string(group->id)},
         {"name", name},
         {"building_id", std::to_string(group->buildingId)}},
        [this, group, name] {
            // Set before the loop below, so members that redraw can already see the new group
            // name. Null members are skipped there.
            group->name = name;
            parts_.flows.save();
            // A group's views follow its members.
            for (const auto& member : group->items())
                if (member) member->updateViews();
        },
        std::move(done));
}

} // namespace halvoro

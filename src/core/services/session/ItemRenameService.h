#pragma once

#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class Auth;
class AuthFlows;
class Item;
class ItemGroup;
class ServerGateway;

// Renames an item or an item group on the server; only the server's "ok" renames the local
// record, which is then kept with the session, and its views (a group's: its members') redraw.
class ItemRenameService {
public:
    struct Parts {
        Auth& auth;
        ServerGateway& server;
        AuthFlows& flows;
    };
    // True once the record carries the new name and the session was kept.
    using Done = std::function<void(bool renamed)>;

    explicit ItemRenameService(Parts parts);
    ~ItemRenameService();
    ItemRenameService(const ItemRenameService&) = delete;
    ItemRenameService& operator=(const ItemRenameService&) = delete;

    // `Urls::renameItem` with the item's "id", "name" and "building_id".
    void renameItem(const std::shared_ptr<Item>& item, const std::string& name, Done done);
    // `Urls::renameGroup` with the group's "id", "name" and "building_id".
    void renameGroup(const std::shared_ptr<ItemGroup>& group, const std::string& name, Done done);

private:
    Parts parts_;
    // Answers that arrive after this service went find it gone.
    std::shared_ptr<ItemRenameService*> self_;
};

} // namespace halvoro

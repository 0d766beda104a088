#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class Auth;
class AuthFlows;
class Building;
class Floor;
class Item;
class Region;
class ServerGateway;
class Stair;
struct StairConfig;

// A building's floors, regions and items as its administrator edits them. Every edit goes to
// the server first; only its "ok" changes the local record, and the session is then kept. An
// answer that arrives after the account changed touches nothing and counts as refused.
class BuildingEditService {
public:
    struct Parts {
        Auth& auth;
        ServerGateway& server;
        AuthFlows& flows;
    };
    // True once the server said "ok" and the record took the edit.
    using Done = std::function<void(bool accepted)>;
    // `region` is the new record, or null when the server's "ok" carried none to read.
    using Created = std::function<void(bool accepted, std::shared_ptr<Region> region)>;
    enum class Removal { removed, holdsItems, refused };

    explicit BuildingEditService(Parts parts);
    ~BuildingEditService();
    BuildingEditService(const BuildingEditService&) = delete;
    BuildingEditService& operator=(const BuildingEditService&) = delete;

    // `Urls::storeFloor` with "floor_id", "building_id" and "name".
    void renameFloor(const Building& building, const std::shared_ptr<Floor>& floor,
                     const std::string& name, Done done);
    // `Urls::editItem` with "id", "region_id", "building_id", "name" and "log" ("1" or "0").
    void editItem(const Building& building, const std::shared_ptr<Item>& item,
                  const std::string& name, std::int64_t regionId, bool log, Done done);
    // `Urls::storeRegion` with "id", "building_id", "name", "x" and "y"; the region stays on
    // its floor.
    void storeRegion(const Building& building, const std::shared_ptr<Region>& region,
                     const std::string& name, double x, double y, Done done);
    // `Urls::storeRegion` without "id", with "floor_id" instead: the server makes the region
    // and answers its record under "region", which joins the building's region list.
    void createRegion(const std::shared_ptr<Building>& building, std::int64_t floorId,
                      const std::string& name, double x, double y, Created done);
    // `Urls::destroyRegion` with "id". "ok" drops the region from the building's list (its items
    // keep their region id); "exists" is the server refusing a region that still holds items.
    void destroyRegion(const std::shared_ptr<Building>& building,
                       const std::shared_ptr<Region>& region, std::function<void(Removal)> done);

    // `Urls::editStair` at the light's id with the installation's texts. "ok" puts the
    // installation in the light's options, keeps the session and then synchronises the account;
    // `done` hears true only once that synchronisation succeeded (the options stay either way).
    void editStair(const std::shared_ptr<Stair>& stair, const StairConfig& config, Done done);

    // A fraction as the server takes it: decimal, always with a point ("0.0", "0.25").
    static std::string fractionText(double value);

private:
    Parts parts_;
    // Answers that arrive after this service went find it gone.
    std::shared_ptr<BuildingEditService*> self_;
};

} // namespace halvoro

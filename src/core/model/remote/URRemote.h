#pragma once

#include "core/model/remote/ACCode.h"
#include "core/model/remote/RemoteType.h"
#include "core/model/remote/URLayout.h"
#include "core/model/remote/URRow.h"
#include "core/support/Json.h"

#include <QRandomGenerator>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class UniversalRemote;
struct SessionContext;

// One virtual remote control of a universal remote item: rows of key groups with the codes
// learned from a physical remote, or the codes of an air conditioner.
class URRemote {
public:
    // A new remote with a fresh id.
    explicit URRemote(std::int64_t ofBuilding = 0, std::int64_t ofItem = 0, std::string named = {},
                      std::int64_t inRegion = 0,
                      QRandomGenerator& random = *QRandomGenerator::global());

    // Throws json::JsonReadError for a required key that is missing or null, a mistyped value,
    // an unknown "type", or a nested record that fails. "id" is taken in its text form, ""
    // when absent or null.
    static URRemote fromJson(const Json& json);
    Json toJson() const;

    void createId(QRandomGenerator& random = *QRandomGenerator::global());
    // Gives the remote an id when it has none and every key whose id is 0 a fresh one; true
    // when any id was given.
    bool fillMissingIds(QRandomGenerator& random = *QRandomGenerator::global());

    // The signed-in account's building of `buildingId`; null when there is none.
    std::shared_ptr<Building> getBuilding(const SessionContext* context) const;
    // That building's universal remote item of `itemId`; null when there is none.
    std::shared_ptr<UniversalRemote> getRemote(const SessionContext* context) const;
    bool isvalid(const SessionContext* context) const;

    // A new remote of this one's item, region, building, learning mode, code format and
    // transmitter, with one centred row holding `group`.
    URRemote generateSingleRowRemote(std::int64_t newViewType, std::string newName, URLayout group,
                                     QRandomGenerator& random = *QRandomGenerator::global()) const;

    std::string id;
    // The `UniversalRemote` item the remote belongs to.
    std::int64_t itemId = 0;
    // The device kind (an id of the IR database's kinds): 9 an air conditioner, 19 an RF remote.
    std::int64_t viewType = 1;
    // `typeName`, `version`, `learn` and `loaded` are kept for records made elsewhere.
    std::string typeName;
    // The IR database brand and frame the remote was made from.
    std::string brand;
    std::int64_t brandId = 0;
    std::int64_t frameId = 0;
    std::string frameName;
    std::string name;
    std::int64_t regionId = 0;
    std::int64_t buildingId = 0;
    // Carrier frequency of the codes in Hz.
    std::int64_t freq = 0;
    // RF carrier: 0 433 MHz, 1 433.92 MHz.
    std::int64_t opt = 0;
    std::int64_t version = 0;
    bool learn = false;
    bool loaded = false;
    // The decoded code format, from the first learned code that carries it.
    std::int64_t bits = 0;
    bool hasFooter = false;
    std::vector<std::int64_t> header;
    std::vector<std::int64_t> one;
    std::vector<std::int64_t> zero;
    std::vector<std::int64_t> footer;
    RemoteType type = RemoteType::IR;
    // An air-conditioner remote: its codes are in `acButtons` or `code`.
    bool ac = false;
    // The keys' codes are raw timings, not values of the decoded format.
    bool isRaw = false;
    bool deepLearn = false;
    // The IR database's button records of an air conditioner, as received.
    std::vector<Json> acButtons;
    std::optional<ACCode> code = ACCode();
    std::vector<URRow> rows;

    // Memory only: the code format is fixed; a capture of the other format is refused.
    bool rawFormatFixed = false;

private:
    struct Unnumbered {};
    explicit URRemote(Unnumbered) {}
};

} // namespace halvoro

#pragma once

#include "core/support/JsonCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvoro::demo {

// One board of the demo account, as a simulated board plays it.
struct DemoBoard {
    std::int64_t id = 0;
    std::string uid;
    // The key the account holds for it ("pk"), which the board must use too.
    std::string key;
    std::string buildingName;
    // The account's items on this board, as the board's item states start: [{"id", "kind"}],
    // "kind" the catalogue's name of the item's kind, by which the board plays it.
    Json items;
};

// An alarm panel of the demo account and the code its user types at it.
struct DemoPanel {
    std::string name;
    std::string buildingName;
    std::string code;
};

// The demo account of the API stand-in's fixture: who signs in, with which code, the codes of
// its alarm panels, and the boards its buildings hold.
class DemoAccount {
public:
    // `fixture`: the API stand-in's accounts fixture; its first account is the demo's and must
    // have a fixed "code". Throws std::invalid_argument when it does not have that shape.
    explicit DemoAccount(const Json& fixture);

    const std::string& mobile() const { return mobile_; }
    const std::string& code() const { return code_; }
    const std::vector<DemoBoard>& boards() const { return boards_; }
    // The alarm panels that list the account among their users, with its code at each.
    const std::vector<DemoPanel>& panels() const { return panels_; }
    // The key the stand-in's map tiles ask, which the application is given.
    const std::string& mapTileKey() const { return mapTileKey_; }

private:
    std::string mobile_;
    std::string code_;
    std::vector<DemoBoard> boards_;
    std::vector<DemoPanel> panels_;
    std::string mapTileKey_;
};

} // namespace halvoro::demo

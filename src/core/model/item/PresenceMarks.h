#pragma once

namespace halvoro {

class Item;

// Where an input's report of presence goes: the building screens mark the item's region for a
// moment. Declared beside the items so that they reach the screens' controller without knowing
// it; records reach it through their SessionContext.
class PresenceMarks {
public:
    virtual ~PresenceMarks() = default;
    virtual void presenceAt(const Item& item) = 0;
};

} // namespace halvoro

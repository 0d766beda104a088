#pragma once

#include <memory>
#include <set>

namespace halvoro {

class KnxDevice;

// A set of board records a service has done something for in this run (written its database,
// tried its certificate). A record is known by its lifetime: the new record a synchronisation
// brings for the same board is not marked, and a record that is gone is forgotten.
class BoardMarks {
public:
    void mark(const KnxDevice& board);
    bool marked(const KnxDevice& board) const;

private:
    std::set<std::weak_ptr<const int>, std::owner_less<>> marks_;
};

} // namespace halvoro

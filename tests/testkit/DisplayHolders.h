#pragma once

#include "core/support/DisplayAwake.h"

namespace halvoro::test {

// The display of a test: it only follows who wants it awake.
class DisplayHolders final : public DisplayAwake {
public:
    void keepAwake(const QObject* holder, bool awake) override {
        holders_.keepAwake(holder, awake);
    }
    bool awake() const { return holders_.awake(); }

private:
    DisplayHolderSet holders_;
};

} // namespace halvoro::test

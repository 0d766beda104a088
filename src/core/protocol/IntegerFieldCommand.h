#pragma once

#include "core/protocol/Command.h"

namespace halvoro {

// A message with one integer of its own, written before the base keys:
// {<key>, "r", "tick", "user"}. Each subclass names the key.
class IntegerFieldCommand : public Command {
public:
    Json toJson() const override;

    std::int64_t value = 0;

protected:
    // `key` must outlive the message: subclasses pass a literal.
    IntegerFieldCommand(const char* key, std::int64_t fieldValue);

private:
    const char* key_;
};

} // namespace halvoro

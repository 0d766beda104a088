#pragma once

namespace halvoro {

// The API servers an account's token opens.
enum class Servers {
    halvoro, // the main API server
    crm,     // the support-desk server
};

} // namespace halvoro

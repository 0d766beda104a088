#pragma once

#include <functional>

namespace halvoro {

class Building;
class ServerGateway;

// Attaches to `building`'s shared items the boards that carry them in their own buildings, asking
// `server` for them (Building::fillSharedDevices); `onDone` runs when the work ends.
void fillSharedItemBoards(Building& building, ServerGateway& server, std::function<void()> onDone);

} // namespace halvoro

#pragma once

#include <memory>
#include <string>

namespace halvoro {

class Auth;
class AuthFlows;
class Gsm;
class ServerGateway;

// Keeps a GSM module's SIM number on the server (`Urls::editGsm` with "id" and "mobile"). The
// module shows the number at once, whatever the server answers; the server's "ok", while the
// account that asked is still signed in, keeps the session and redraws the module. A failure
// is silent.
void editGsmNumber(ServerGateway& server, const Auth& auth, AuthFlows& flows,
                   const std::shared_ptr<Gsm>& gsm, const std::string& number);

} // namespace halvoro

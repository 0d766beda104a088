/*
 * Keeps a table of endpoints and takes each request through it: `match` picks the route, `admits`
 * resolves the token into a `Caller`, and `serve` runs the handler. The constructor fills the
 * table for one listener. The free functions at the end read parameters and find the caller's
 * building for the handlers; they throw `Refusal` where they cannot, and `serve` turns that into
 * the reply.
 */
#include "ApiRoutes.h"

#include "ApiData.h"
#include "core/support/JsonCodec.h"

#include <QDateTime>

#include <charconv>

namespace halvoro::fakeapi {

ApiRoutes::ApiRoutes(ApiData& data, Listener listener) : data_(data) {
    // This listener gets its own routes alone; any other path answers 404 on it.
    if (listener == Listener::mutualTls) {
        addMutualTlsRoutes();
        return;
    }
    addSessionRoutes();
    addGuestRoutes();
    addBuildingRoutes();
    addAdminChangeRoutes();
    addBuildingSettingsRoutes();
    addCameraRoutes();
    addItemRoutes();
    addLayoutRoutes();
    addTicketRoutes();
    addSharingRoutes();
    addCertificateRoutes();
    addSecurityRoutes();
    addMapTileRoutes();
    addIrDatabaseRoutes();
    addMusicLibraryRoutes();
    addWalletRoutes();
    addPackageRoutes();
}

void ApiRoutes::add(std::string path, Access access, Handler handler) {
    // Two paths of the table are written without their leading "/"; the URL is the same.
    if (!path.starts_with('/')) path.insert(path.begin(), '/');
    routes_.push_back({std::move(path), access, std::move(handler)});
}

// The first route added wins, so one that begins another at a "/" has to be added after it. A
// route "/api/a" takes "/api/a" and "/api/a/7" but not "/api/ab".
const ApiRoutes::Route* ApiRoutes::match(std::string_view path) const {
    for (const Route& route : routes_)
        if (path == route.path ||
            (path.starts_with(route.path) && path.substr(route.path.size()).starts_with('/')))
            return &route;
    return nullptr;
}

bool ApiRoutes::admits(Access access, const ApiRequest& request, Caller& caller) const {
    // An open endpoint does not look at the token, so its handler gets an empty `Caller` even when
    // one was sent.
    if (access == Access::open) return true;
    const auto token = request.bearer();
    if (!token) return false;
    // The two tests overlap on purpose: `userOrGuest` passes both and looks the token up in
    // accounts and guests, while `user` and `guest` each look in one.
    if (access != Access::guest) caller.account = data_.accounts.holderOf(*token);
    if (access != Access::user) caller.guest = data_.guests.holderOf(*token);
    return caller.account || caller.guest;
}

ApiReply ApiRoutes::serve(ApiRequest& request) const {
    const Route* route = match(request.path());
    if (!route) return ApiReply::notFound();
    Caller caller;
    if (!admits(route->access, request, caller)) return ApiReply::unauthenticated();
    // For a route "/api/a" and the path "/api/a/3/5" the rest is "/3/5", which gives "3" and "5";
    // empty parts are skipped.
    request.extraSegments.clear();
    for (const QString& segment : QString::fromStdString(request.path().substr(route->path.size()))
                                      .split(u'/', Qt::SkipEmptyParts))
        request.extraSegments.push_back(segment.toStdString());
    // `Refusal` is itself a std::exception, so its handler must come first, or each refusal would
    // turn into a 500 saying "refused".
    try {
        return route->handler(request, caller);
    } catch (const Refusal& refusal) {
        return refusal.reply;
    } catch (const std::exception& error) {
        return ApiReply::json({{"message", error.what()}}, 500);
    }
}

std::string required(const ApiRequest& request, std::string_view name) {
    auto value = request.param(name);
    // A parameter sent empty is refused just like a missing one.
    if (!value || value->empty())
        throw Refusal(ApiReply::invalid(std::string(name),
                                        "The " + std::string(name) + " field is required."));
    return std::move(*value);
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check makes the whole text count: "12" and "-3" pass, while "12x", "+3", " 3" and
    // numbers beyond 64 bits give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int64_t requiredInteger(const ApiRequest& request, std::string_view name) {
    const auto value = parseInteger(required(request, name));
    if (!value)
        throw Refusal(ApiReply::invalid(std::string(name),
                                        "The " + std::string(name) + " must be an integer."));
    return *value;
}

Json& callersBuilding(ApiData& data, const Caller& caller, std::int64_t buildingId) {
    // The account's own buildings are tried first, then those it is a member of, then the guest's
    // single one. The function throws when all fail, so the returned reference always names a real
    // building, and changes through it reach the stored record.
    Json* building = nullptr;
    if (caller.account) building = caller.account->building(buildingId);
    if (!building && caller.account)
        for (const auto& [owner, shared] : data.accounts.memberBuildings(*caller.account))
            if (shared->value("id", Json()) == buildingId) building = shared;
    if (!building && caller.guest && caller.guest->buildingId == buildingId)
        building = data.accounts.findBuilding(buildingId).second;
    if (!building)
        throw Refusal(ApiReply::invalid("building_id", "The selected building is invalid."));
    return *building;
}

std::string serverTime(const char* format) {
    return QDateTime::currentDateTime().toString(QString::fromLatin1(format)).toStdString();
}

} // namespace halvoro::fakeapi

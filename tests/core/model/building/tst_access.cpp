/*
 * Checks who may use which feature of a building. A table row names a feature, a role, app or
 * panel mode and a set of rights; addItems and accountFor turn these into a building and an
 * account, a session signs the account in, the building is attached to it, and checkAccess must
 * give the expected answer. Further tests cover the check by item kind, the case with nobody
 * signed in and the rule for who counts as an employee. Rights are read from the signed-in account
 * at the moment of the call, so tests may change the account afterwards and ask again.
 */
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/item/Item.h"
#include "core/model/item/ItemKind.h"
#include "core/model/items/curtain/Curtain.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/remote/UniversalIRRemote.h"
#include "core/model/items/remote/UniversalRFRemote.h"
#include "core/model/items/security/Security.h"
#include "core/model/layout/Region.h"
#include "core/support/JsonCodec.h"
#include "testkit/ModelFixtures.h"
#include "testkit/RecordSession.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The account id and the membership id differ on purpose: alarm panels list users by account id
// (7), while the guest and remote lists hold membership ids (70). Equal values would hide a mix-up
// of the two.
constexpr std::int64_t kAccount = 7;
constexpr std::int64_t kMembership = 70;

// Outsider is an account without an entry in the building's users. AdminEmployee is administrator
// and active employee at once, which matters for the guest feature, where being an employee takes
// away what the administrator would have.
enum class Role { Admin, Member, Employee, AdminEmployee, Outsider };
enum class Mode { App, Panel };

// What differs between rows besides role and mode; every flag grants when true.
struct Rights {
    // Becomes the building's deviceId, 100 when true and 0 when false; 0 means that there is no
    // main board.
    bool mainBoard = true;
    // This and sms are copied both to the account and to its member entry, so a row cannot tell
    // the two apart except through the Outsider role, which has no member entry.
    std::int64_t scene = 0;
    std::int64_t sms = 0;
    bool guestAccess = false;
    bool remoteAccess = false;
    // Puts membership 71 instead of 70 on the remote list, to show that the id is compared and not
    // merely the type "remote".
    bool remoteAccessElsewhere = false;
    // The four panel fields fill the account's tpConfig, which is set in both modes; the rows in
    // Panel mode show that it decides there in place of the member's own rights.
    TouchPanelScenarioAccess panelScenario = TouchPanelScenarioAccess::Disable;
    bool panelSecurity = false;
    bool panelSettings = false;
    bool panelSms = false;
    // The user ids of each alarm panel.
    std::vector<std::vector<std::int64_t>> panels;
    // Each music player's region and its channels' regions.
    std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> players;
    // Of the building's regions 1, 2 and 3.
    std::vector<std::int64_t> allowedRegions;
};

// One line of the table. The text in what is printed when the check fails, together with the
// number of the feature.
struct Row {
    AccessTypes feature;
    Role role;
    Mode mode;
    Rights rights;
    bool expected;
    const char* what;
};

// Gives the building its regions 1 to 3 and one item for each alarm panel and music player in the
// rights. With both lists empty the building gets regions but no items, as in the row "no alarm
// panel".
void addItems(const Rights& rights, Building& building) {
    for (std::int64_t id : {1, 2, 3}) {
        auto region = std::make_shared<Region>();
        region->id = id;
        // A region is allowed only if the row lists it, so by default none of the three is.
        region->allowed = std::find(rights.allowedRegions.begin(), rights.allowedRegions.end(),
                                    id) != rights.allowedRegions.end();
        building.regions.push_back(region);
    }
    for (const auto& userIds : rights.panels) {
        // The maker returns a pointer to the base Item. The static cast is unchecked and relies on
        // this maker producing a Security; the music player below relies on its maker in the same
        // way.
        auto panel = std::static_pointer_cast<Security>(item_makers::security(ItemRecord()));
        for (std::int64_t userId : userIds) {
            SecurityUser user;
            user.userId = userId;
            panel->users.push_back(user);
        }
        building.addItem(panel);
    }
    for (const auto& [regionId, channelRegions] : rights.players) {
        ItemRecord record;
        record.regionId = regionId;
        auto player =
            std::static_pointer_cast<MusicPlayer>(item_makers::musicPlayer(std::move(record)));
        // Removes whatever channels the maker may have set up, so that the row's channel regions
        // are the only ones that can grant access.
        player->channels.clear();
        for (std::int64_t channelRegion : channelRegions) {
            MusicChannel channel;
            channel.regionId = channelRegion;
            player->channels.push_back(channel);
        }
        building.addItem(player);
    }
}

// Builds the account for a role and also changes the building: it sets isAdmin and, except for an
// Outsider, adds the member entry. It does not put the building into the account's list; the
// caller does that before signing in.
std::shared_ptr<User> accountFor(Role role, const Rights& rights, Building& building) {
    auto account = std::make_shared<User>();
    account->id = kAccount;
    account->scene = rights.scene; // the record itself stands in for an absent member entry
    account->sms = rights.sms;
    building.isAdmin = role == Role::Admin || role == Role::AdminEmployee;
    if (role != Role::Outsider) {
        auto member = std::make_shared<User>();
        // The member entry is a separate User with the same id as the account, and it carries the
        // membership id that the guest and remote lists refer to.
        member->id = kAccount;
        member->buildingUserId = kMembership;
        member->scene = rights.scene;
        member->sms = rights.sms;
        building.users.push_back(member);
    }
    if (role == Role::Employee || role == Role::AdminEmployee) {
        auto employee = std::make_shared<Employee>();
        // Building, employee id and active flag must all fit for the account to count as an
        // employee here; a later test breaks them one at a time.
        employee->buildingId = building.id;
        employee->employeeId = kAccount;
        employee->active = true;
        account->employees.push_back(employee);
    }
    // The list is filled without looking at the role. An Outsider can therefore have membership 70
    // listed and still be refused, because no member entry ties the account to that membership.
    account->buildingUserGuestAccess =
        rights.guestAccess ? std::vector<std::int64_t>{kMembership} : std::vector<std::int64_t>{};
    if (rights.remoteAccess)
        account->buildingUserAccess.push_back(
            Json{{"type", "remote"}, {"building_user_id", kMembership}});
    if (rights.remoteAccessElsewhere)
        account->buildingUserAccess.push_back(
            Json{{"type", "remote"}, {"building_user_id", kMembership + 1}});
    TouchPanelConfig panel;
    panel.scenario = rights.panelScenario;
    panel.security = rights.panelSecurity;
    panel.settings = rights.panelSettings;
    panel.sms = rights.panelSms;
    account->tpConfig = panel;
    return account;
}

// Runs the whole table. Rows that differ in one right or one role stand next to each other, so a
// pair such as "member without scene" and "member with scene" shows what makes the difference.
TEST(AccessRulesTest, RoleModeAndFeature) {
    using A = AccessTypes;
    const Rights none;
    // Starts from the default Rights and applies one change, so each named set below says only how
    // it departs from none.
    const auto with = [](auto change) {
        Rights rights;
        change(rights);
        return rights;
    };
    const Rights noBoard = with([](Rights& r) { r.mainBoard = false; });
    const Rights scene = with([](Rights& r) { r.scene = 1; });
    const Rights sms = with([](Rights& r) { r.sms = 1; });
    const Rights guests = with([](Rights& r) { r.guestAccess = true; });
    const Rights remote = with([](Rights& r) { r.remoteAccess = true; });
    const Rights remoteElsewhere = with([](Rights& r) { r.remoteAccessElsewhere = true; });
    const Rights panelReadOnly =
        with([](Rights& r) { r.panelScenario = TouchPanelScenarioAccess::ReadOnly; });
    const Rights panelAll = with([](Rights& r) {
        r.panelScenario = TouchPanelScenarioAccess::Enable;
        r.panelSettings = r.panelSms = r.panelSecurity = true;
    });
    // The account, 7, is on the second panel and the first holds only 8, so a search that stopped
    // at the first panel would fail.
    const Rights listedOnPanel = with([](Rights& r) { r.panels = {{8}, {7}}; });
    const Rights otherOnPanel = with([](Rights& r) { r.panels = {{8}}; });
    // Two panels without users. An employee passes with any user on a panel, as otherOnPanel
    // shows, but not when there is no user at all.
    const Rights emptyPanels = with([](Rights& r) { r.panels = {{}, {}}; });
    const Rights listedOnPanelForPanel = with([](Rights& r) {
        r.panels = {{7}};
        r.panelSecurity = true;
    });
    const Rights playerNoAllowedRegion = with([](Rights& r) { r.players = {{1, {}}}; });
    const Rights playerInAllowedRegion = with([](Rights& r) {
        r.players = {{1, {}}};
        r.allowedRegions = {1};
    });
    // The player's own region 1 is not allowed. Its second channel is in region 2, which is, and
    // that alone must grant music.
    const Rights channelInAllowedRegion = with([](Rights& r) {
        r.players = {{1, {0, 2}}};
        r.allowedRegions = {2};
    });
    // The player is in region 3 and its channel in region 0, while 1 and 2 are allowed, so neither
    // matches and music is refused even though the building has allowed regions.
    const Rights playerElsewhere = with([](Rights& r) {
        r.players = {{3, {0}}};
        r.allowedRegions = {1, 2};
    });
    // The member has scene and sms, but the panel's own settings stay at their defaults, so on a
    // panel SMS must be refused.
    const Rights memberRightsOnly = with([](Rights& r) { r.scene = r.sms = 1; });

    // The order of the rules shows in the rows: a missing main board refuses scenarios even to an
    // administrator, and in Panel mode the panel's settings refuse scenarios, SMS and settings to
    // an administrator as well. Guests are refused on a panel although everything is enabled
    // there.
    const std::vector<Row> rows = {
        {A::Scenario, Role::Admin, Mode::App, noBoard, false, "no main board, even for admin"},
        {A::SmartScenario, Role::Admin, Mode::App, noBoard, false, "no main board"},
        {A::Scenario, Role::Admin, Mode::App, none, true, "admin"},
        {A::Scenario, Role::Member, Mode::App, none, false, "member without scene"},
        {A::Scenario, Role::Member, Mode::App, scene, true, "member with scene"},
        {A::SmartScenario, Role::Employee, Mode::App, none, true, "active employee"},
        {A::Scenario, Role::Outsider, Mode::App, scene, true, "account record stands in"},
        {A::Scenario, Role::Member, Mode::Panel, panelReadOnly, true, "panel read-only"},
        {A::Scenario, Role::Admin, Mode::Panel, none, false, "panel disabled"},
        {A::Scenario, Role::Admin, Mode::Panel, noBoard, false, "panel without main board"},
        {A::Camera, Role::Admin, Mode::App, none, true, "admin"},
        {A::Camera, Role::Employee, Mode::App, none, false, "employee"},
        {A::LandscapePlan, Role::Outsider, Mode::Panel, none, true, "always"},
        {A::Internet, Role::Member, Mode::App, none, true, "always"},
        {A::Guest, Role::Admin, Mode::App, none, true, "admin"},
        {A::Guest, Role::AdminEmployee, Mode::App, none, false, "admin employee, not listed"},
        {A::Guest, Role::AdminEmployee, Mode::App, guests, true, "admin employee, listed"},
        {A::Guest, Role::Member, Mode::App, guests, true, "member listed"},
        {A::Guest, Role::Member, Mode::App, none, false, "member not listed"},
        {A::Guest, Role::Outsider, Mode::App, guests, false, "no member entry"},
        {A::Guest, Role::Admin, Mode::Panel, panelAll, false, "never on a panel"},
        {A::Log, Role::Admin, Mode::App, none, true, "admin"},
        {A::Log, Role::Employee, Mode::App, none, false, "employee"},
        {A::Sms, Role::Admin, Mode::App, none, true, "admin"},
        {A::Sms, Role::Member, Mode::App, sms, true, "member with sms"},
        {A::Sms, Role::Member, Mode::App, none, false, "member without sms"},
        {A::Sms, Role::Admin, Mode::Panel, memberRightsOnly, false, "panel decides"},
        {A::Sms, Role::Member, Mode::Panel, panelAll, true, "panel allows"},
        {A::Settings, Role::Member, Mode::App, none, true, "always in the app"},
        {A::Settings, Role::Admin, Mode::Panel, none, false, "panel decides"},
        {A::Settings, Role::Member, Mode::Panel, panelAll, true, "panel allows"},
        {A::Security, Role::Member, Mode::App, listedOnPanel, true, "listed on the second panel"},
        {A::Security, Role::Admin, Mode::App, otherOnPanel, false, "admin not listed"},
        {A::Security, Role::Employee, Mode::App, otherOnPanel, true, "employee, any user"},
        {A::Security, Role::Employee, Mode::App, emptyPanels, false, "every panel empty"},
        {A::Security, Role::Admin, Mode::App, none, false, "no alarm panel"},
        {A::Security, Role::Member, Mode::Panel, listedOnPanel, false, "panel forbids"},
        {A::Security, Role::Member, Mode::Panel, listedOnPanelForPanel, true, "panel allows"},
        {A::Music, Role::Admin, Mode::App, none, true, "admin"},
        {A::Music, Role::Member, Mode::App, playerNoAllowedRegion, false, "no allowed region"},
        {A::Music, Role::Member, Mode::App, playerInAllowedRegion, true, "player's region"},
        {A::Music, Role::Member, Mode::App, channelInAllowedRegion, true, "channel's region"},
        {A::Music, Role::Member, Mode::App, playerElsewhere, false, "neither"},
        {A::Remote, Role::Admin, Mode::App, none, true, "admin"},
        {A::Remote, Role::Member, Mode::App, remote, true, "membership listed"},
        {A::Remote, Role::Member, Mode::App, remoteElsewhere, false, "other membership"},
        {A::Remote, Role::Member, Mode::App, none, false, "nothing listed"},
    };
    // Building, account and session are made anew for each row, so no right or item leaks from one
    // row into the next.
    for (const Row& row : rows) {
        auto building = std::make_shared<Building>("b", 10);
        building->deviceId = row.rights.mainBoard ? 100 : 0;
        addItems(row.rights, *building);
        auto account = accountFor(row.role, row.rights, *building);
        account->buildings.push_back(building);
        test::RecordSession session;
        session.signIn(account, row.mode == Mode::Panel);
        // Attaching gives the building the session's context, through which it finds the signed-in
        // account that checkAccess judges.
        building->attach(&session.context);
        EXPECT_EQ(building->checkAccess(row.feature), row.expected)
            << "feature " << static_cast<int>(row.feature) << ": " << row.what;
    }
}

// The check by item must follow the feature behind the item's kind: both remotes pass through the
// remote right, the alarm panel and music player fail for want of theirs, and a curtain has no
// feature guarding it.
TEST(AccessRulesTest, GuardedItemKindsFollowTheirFeature) {
    auto building = std::make_shared<Building>("b", 10);
    Rights rights;
    rights.remoteAccess = true;
    auto account = accountFor(Role::Member, rights, *building);
    account->buildings.push_back(building);
    test::RecordSession session;
    session.signIn(account);
    building->attach(&session.context);
    // All items are made from one blank Item, so their type is the only thing that can lead to
    // different answers.
    const Item generic;
    EXPECT_TRUE(building->checkItemAccess(Curtain(generic)));
    EXPECT_TRUE(building->checkItemAccess(UniversalIRRemote(generic)));
    EXPECT_TRUE(building->checkItemAccess(UniversalRFRemote(generic)));
    EXPECT_FALSE(building->checkItemAccess(Security(generic)));
    EXPECT_FALSE(building->checkItemAccess(MusicPlayer(generic)));
    // The right is withdrawn while the account stays signed in. The next check must already
    // refuse, so the answer may not be kept from the earlier call.
    account->buildingUserAccess.clear();
    EXPECT_FALSE(building->checkItemAccess(UniversalIRRemote(generic)));
}

// The landscape plan is open even to an Outsider on a panel, as the table shows, so the refusal
// here can only come from there being no account.
TEST(AccessRulesTest, NobodySignedInMayUseNothing) {
    test::RecordSession session;
    Building building("b", 1);
    building.attach(&session.context);
    EXPECT_FALSE(building.checkAccess(AccessTypes::LandscapePlan));
}

TEST(AccessRulesTest, EmployeesAreTheActiveAssignmentsOfThisBuilding) {
    auto account = std::make_shared<User>();
    account->id = kAccount;
    // Each of the three assignments fails on one point: the first is inactive, the second is for
    // building 11, the third belongs to account 99.
    for (auto [building, employeeId, active] :
         {std::tuple{10, kAccount, false}, {11, kAccount, true}, {10, 99, true}}) {
        auto employee = std::make_shared<Employee>();
        employee->buildingId = building;
        employee->employeeId = employeeId;
        employee->active = active;
        account->employees.push_back(employee);
    }
    test::RecordSession session;
    session.signIn(account);
    Building building("b", 10);
    building.attach(&session.context);
    // employees() filters by building alone: the inactive assignment and the one of account 99
    // count, the one for building 11 does not. isEmployee() then also asks for the active flag and
    // the account's own id.
    EXPECT_EQ(building.employees().size(), 2u);
    EXPECT_FALSE(building.isEmployee()) << "inactive, or another account's";
    account->employees[0]->active = true;
    EXPECT_TRUE(building.isEmployee());
    // Passing a user replaces the signed-in account as the source of assignments. This one has
    // none, so the list is empty although the signed-in account now is an employee.
    User other;
    EXPECT_TRUE(building.employees(&other).empty());
    EXPECT_FALSE(building.isEmployee(&other));
}

} // namespace
} // namespace halvoro

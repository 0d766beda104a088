// Items shared between two accounts through the dialogs of one application, a real broker and
// the local API server over TLS: the demo account offers items of its villa; after it signs out,
// a second account signs in on the same application, receives them into its own building with
// the confirmation code the server sent to the villa's owner, sees them after the download and
// removes one; the offer stays pending for the villa. And the refusals: a code this application
// does not offer, a wrong confirmation code.
#include "core/link/CommunicationManager.h"
#include "core/link/MQTTServer.h"
#include "core/link/MqttConnection.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/building/SharedItem.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/services/sharing/ItemShareController.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/StoreTestFolder.h"
#include "ui/building/ItemPresenter.h"
#include "ui/entry/CodeBoxes.h"
#include "ui/maintenance/sharing/ShareItemAddDialog.h"
#include "ui/maintenance/sharing/ShareItemItemSelectorDialog.h"
#include "ui/maintenance/sharing/SharedItemsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/DialogOver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoro {
namespace {

// The demo account owns the villa (10) whose items are offered; the second account owns the
// cottage (30) that receives them.
constexpr const char* kSharingOwnerMobile = "09123456789";
constexpr const char* kSharingReceiverMobile = "09120000002";
constexpr std::int64_t kSharingVilla = 10;
constexpr std::int64_t kSharingVillaHall = 11;
constexpr std::int64_t kSharingCottage = 30;
constexpr std::int64_t kSharingPorch = 31;
constexpr std::int64_t kSharingLamp = 1001;

// The second account: the demo user's office, renumbered as a cottage of its own, without items.
void addReceivingAccount(Json& fixture) {
    Json account = fixture["accounts"][0];
    account["mobile"] = kSharingReceiverMobile;
    account["code"] = "13579";
    Json& user = account["user"];
    user["id"] = 2;
    user["name"] = "Second User";
    user["username"] = kSharingReceiverMobile;
    user["email"] = "second@example.com";
    Json cottage = user["buildings"][1];
    cottage["id"] = kSharingCottage;
    cottage["name"] = "Cottage";
    cottage["user_id"] = 2;
    cottage["device_id"] = 300;
    cottage["devices"] = Json::array({Json{{"id", 300},
                                           {"uid", "HV-SECOND-0300"},
                                           {"qr_code", "Q300"},
                                           {"pk", "second-board-030k"},
                                           {"dv", 1},
                                           {"version_id", 40},
                                           {"address", 4353}}});
    cottage["floors"] = Json::array(
        {Json{{"id", 301}, {"building_id", kSharingCottage}, {"name", "Ground"}, {"image", ""}}});
    cottage["regions"] = Json::array(
        {Json{{"id", kSharingPorch}, {"floor_id", 301}, {"name", "Porch"}, {"x", 0.3}, {"y", 0.4}},
         Json{{"id", 32}, {"floor_id", 301}, {"name", "Garage"}, {"x", 0.7}, {"y", 0.4}}});
    cottage["users"] = Json::array({Json{{"id", 2},
                                         {"name", "Second User"},
                                         {"mobile", kSharingReceiverMobile},
                                         {"building_user_id", 301},
                                         {"isAdmin", true},
                                         {"scene", 1},
                                         {"sms", 1}}});
    cottage["items"] = Json::array();
    user["buildings"] = Json::array({cottage});
    fixture["accounts"].push_back(account);
}

// The application with its window and the sharing dialogs' parts.
struct SharingSide {
    SharingSide(test::FakeApi& api, const test::MosquittoBroker& broker) {
        test::TestApp::Options options = test::againstFakeApi(api, folder.keyFolder());
        options.settings.trustStorePath = broker.caFile();
        app = std::make_unique<test::TestApp>(options);
        app->app.store().init(folder.storeFolder());
        QObject::connect(&application().http().network(), &QNetworkAccessManager::finished, &window,
                         [this](QNetworkReply* reply) {
                             if (reply->url().path() == QStringLiteral("/api/downloadConfig"))
                                 ++settingsReplies;
                         });
        window.resize(900, 800);
        window.show();
    }
    Application& application() { return app->app; }
    ItemShareController& sharing() { return application().itemShareController(); }
    std::shared_ptr<Building> building(std::int64_t id) {
        const auto& user = application().auth().user;
        return user ? user->findBuilding(id) : nullptr;
    }
    SharingScreensParts parts() {
        return {sharing(),
                application().buildingController(),
                application().auth(),
                presenter,
                app->clock,
                application().snackbar(),
                theme,
                Language::English};
    }
    // Signed in, with the broker link up for good: a sign-in downloads the server settings,
    // whose arrival rebuilds the link once more, and a message sent while it is rebuilt is lost.
    void signIn(test::FakeApi& api, const test::MosquittoBroker& broker, const char* mobile,
                std::int64_t buildingId) {
        const int settingsBefore = settingsReplies;
        ASSERT_TRUE(test::signInThroughFakeApi(*app, api, mobile));
        application().buildingController().selectedBuildingId = buildingId;
        app->clock.advance(1000);
        ASSERT_TRUE(test::waitUntil([&] {
            const MQTTServer* mqtt = application().communicationManager().mqttServer();
            return settingsReplies > settingsBefore && mqtt && !mqtt->initializing() &&
                   !mqtt->connections().empty() && mqtt->connections().front()->isConnected();
        }));
        const QString topic = QStringLiteral("server/building/%1").arg(buildingId);
        ASSERT_TRUE(test::waitUntil([&] { return broker.subscriptions().contains(topic); }));
    }
    // Counts the replies of the server that have come in on `path`.
    void countReplies(const QString& path) {
        QObject::connect(&application().http().network(), &QNetworkAccessManager::finished, &window,
                         [this, path](QNetworkReply* reply) {
                             if (reply->url().path().startsWith(path)) ++replies;
                         });
    }

    test::StoreTestFolder folder;
    std::unique_ptr<test::TestApp> app;
    ThemeColors theme = ThemeColors::forMode(true);
    GenericItemPresenter presenter{[](const std::shared_ptr<Item>&, QWidget*) {}, theme};
    QWidget window;
    int replies = 0;
    int settingsReplies = 0;
};

struct SharingAccounts {
    SharingAccounts() {
        if (!broker.start()) throw std::runtime_error(broker.error().toStdString());
        test::FakeApi::Options options;
        options.accountsFile = test::demoAccountsWith(dir, addReceivingAccount);
        options.brokerHost = broker.host();
        options.brokerPort = broker.port();
        api = std::make_unique<test::FakeApi>(options);
        side = std::make_unique<SharingSide>(*api, broker);
    }
    // `mobile` signed in on the application, showing `buildingId`, once whoever was signed in
    // has signed out: the offers stay with the application.
    void switchTo(const char* mobile, std::int64_t buildingId) {
        if (side->application().auth().user) side->application().authFlows().signOut();
        side->signIn(*api, broker, mobile, buildingId);
    }

    // The owner offers the villa's lamp and its neighbour through the shared tab and the item
    // selector: the offer's code, once the owner listens on its topic.
    std::string offerTwoHallItems() {
        auto* dialog = SharedItemsDialog::open(&side->window, side->parts());
        dialog->tabs()->setCurrentIndex(SharedItemsDialog::Shared);
        auto* share = dialog->findChild<QPushButton*>(QStringLiteral("share"));
        if (!share) return {};
        share->click();
        auto* selector = test::waitForDialogWidget<ShareItemItemSelectorDialog>(&side->window);
        if (!selector || !selector->regionHeader(kSharingVillaHall)) return {};
        selector->regionHeader(kSharingVillaHall)->click();
        for (const auto& item : side->building(kSharingVilla)->items())
            if (item->regionId == kSharingVillaHall && selector->selectedItems().size() < 2)
                selector->itemBox(item->id)->click();
        selector->confirmButton()->click();
        DialogRoute::closeEnclosing(dialog);
        if (side->sharing().offers.size() != 1) return {};
        const std::string code = side->sharing().offers.front().code;
        const QString topic = QString::fromStdString(ItemShareController::topicOf(code));
        if (!test::waitUntil([&] { return broker.subscriptions().contains(topic); })) return {};
        return code;
    }

    // The owner's offer made (`offerCode`), then the receiver signed in with the wizard open;
    // null when any of it failed.
    ShareItemAddDialog* offerAndOpenWizard() {
        switchTo(kSharingOwnerMobile, kSharingVilla);
        offerCode = offerTwoHallItems();
        if (offerCode.empty()) return nullptr;
        switchTo(kSharingReceiverMobile, kSharingCottage);
        return openWizard();
    }
    // The receiving wizard opened from the cottage's received tab.
    ShareItemAddDialog* openWizard() {
        receivingDialog = SharedItemsDialog::open(&side->window, side->parts());
        auto* receive = receivingDialog->findChild<QPushButton*>(QStringLiteral("receive"));
        if (!receive) return nullptr;
        receive->click();
        return test::waitForDialogWidget<ShareItemAddDialog>(&side->window);
    }
    // Step 1 and 2: the code typed and checked, every item placed on the porch, the confirmation
    // code asked for.
    void receiveUpToTheConfirmation(ShareItemAddDialog& wizard, const std::string& code) {
        ItemShareController& sharing = side->sharing();
        QTest::keyClicks(wizard.codeField(), QString::fromStdString(code));
        wizard.stepButton()->click();
        ASSERT_TRUE(test::waitUntil([&] { return sharing.step == AddSharedItemStep::step2; }));
        ASSERT_EQ(sharing.receivedItems->size(), 2u);
        wizard.editButton(0)->click();
        auto* edit = test::waitForDialogWidget<ShareItemEditItemDialog>(&side->window);
        ASSERT_TRUE(edit);
        edit->nameField()->setText(QStringLiteral("Borrowed lamp"));
        edit->selectRegion(side->building(kSharingCottage)->findRegion(kSharingPorch));
        edit->applyToAllBox()->click();
        edit->confirmButton()->click();
        wizard.stepButton()->click();
        ASSERT_TRUE(test::waitUntil([&] { return sharing.step == AddSharedItemStep::step3; }));
        EXPECT_TRUE(wizard.stepButton()->isEnabled());
    }
    void typeConfirmation(ShareItemAddDialog& wizard, const QString& code) {
        wizard.confirmationCode()->setText({});
        QTest::keyClicks(wizard.confirmationCode()->boxes().front(), code);
    }

    test::MosquittoBroker broker;
    QTemporaryDir dir;
    std::unique_ptr<test::FakeApi> api;
    std::unique_ptr<SharingSide> side;
    QPointer<SharedItemsDialog> receivingDialog;
    std::string offerCode;
};

} // namespace

TEST(ItemSharingEndToEnd, AnotherAccountReceivesOfferedItemsWithTheOwnersConfirmationCode) {
    SharingAccounts world;
    ShareItemAddDialog* wizard = world.offerAndOpenWizard();
    ASSERT_TRUE(wizard);
    const std::string code = world.offerCode;
    world.receiveUpToTheConfirmation(*wizard, code);
    // The server sent the confirmation code to the villa's owner, not to the receiver.
    const QString sent = world.api->lastCode(QString::fromLatin1(kSharingOwnerMobile));
    ASSERT_EQ(sent.size(), 5);

    world.typeConfirmation(*wizard, sent);
    QPointer<ShareItemAddDialog> open(wizard);
    wizard->stepButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); })) << "closed once saved";
    // The download that follows brings the shares into the cottage and its received tab.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto cottage = world.side->building(kSharingCottage);
        return cottage && cottage->sharedItems.size() == 2;
    }));
    const auto cottage = world.side->building(kSharingCottage);
    const SharedItem& lamp = *cottage->sharedItems.front();
    EXPECT_EQ(lamp.name, "Borrowed lamp");
    EXPECT_EQ(lamp.itemId, kSharingLamp);
    EXPECT_EQ(lamp.destRegionId, kSharingPorch);
    EXPECT_EQ(lamp.srcBuildingName, "Demo Villa");
    EXPECT_EQ(cottage->sharedItems.back()->destRegionId, kSharingPorch);
    ASSERT_TRUE(world.receivingDialog);
    const QString row = QStringLiteral("share%1").arg(lamp.id);
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.receivingDialog->findChild<QWidget*>(row) != nullptr; }));
    EXPECT_TRUE(cottage->findItem(kSharingLamp)) << "the shared lamp is an item of the cottage";

    // The receiver removes one share.
    world.receivingDialog->findChild<QAbstractButton*>(QStringLiteral("deleteShare%1").arg(lamp.id))
        ->click();
    auto* confirmation = test::waitForDialogWidget<ConfirmationDialog>(&world.side->window);
    ASSERT_TRUE(confirmation);
    for (QPushButton* button : confirmation->findChildren<QPushButton*>())
        if (button->text() == uiText(AppLocalizations(Language::English).ok())) button->click();
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.receivingDialog->findChild<QWidget*>(row) == nullptr; }));
    EXPECT_EQ(world.side->building(kSharingCottage)->sharedItems.size(), 1u);

    // The owner back: the villa lists the share that is left as shared out, and its offer is
    // still pending under the same code until removed.
    world.switchTo(kSharingOwnerMobile, kSharingVilla);
    ASSERT_EQ(world.side->building(kSharingVilla)->sharedOutItems.size(), 1u);
    EXPECT_EQ(world.side->building(kSharingVilla)->sharedOutItems.front()->destRegionId,
              kSharingPorch);
    auto* villaDialog = SharedItemsDialog::open(&world.side->window, world.side->parts());
    villaDialog->tabs()->setCurrentIndex(SharedItemsDialog::Shared);
    auto* pending = villaDialog->findChild<QWidget*>(QStringLiteral("pendingOffer"));
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->findChild<QLabel*>(QStringLiteral("shareCode"))
                    ->text()
                    .contains(QString::fromStdString(code)));
}

// A code this application does not offer asks nothing: the wizard stays at the code and its
// button unlocks 5 s after the press. A wrong confirmation code leaves the wizard at the last
// step; the right one then saves.
TEST(ItemSharingEndToEnd, ACodeNotOfferedHereAndAWrongConfirmationCodeAreRefused) {
    SharingAccounts world;
    ShareItemAddDialog* wizard = world.offerAndOpenWizard();
    ASSERT_TRUE(wizard);
    const std::string code = world.offerCode;
    ItemShareController& sharing = world.side->sharing();

    test::MqttProbe probe({.host = world.broker.host(),
                           .port = world.broker.port(),
                           .caFile = world.broker.caFile(),
                           .credentials = {},
                           .clientId = {}});
    ASSERT_TRUE(probe.connect() && probe.subscribe({"ShareItem/#"}, 2));
    QTest::keyClicks(wizard->codeField(), QStringLiteral("1234567890"));
    wizard->stepButton()->click();
    world.side->app->clock.advance(4999);
    EXPECT_FALSE(wizard->stepButton()->isEnabled());
    world.side->app->clock.advance(1);
    EXPECT_TRUE(wizard->stepButton()->isEnabled());
    EXPECT_EQ(sharing.step, AddSharedItemStep::step1);
    EXPECT_TRUE(wizard->codeField()->isEnabled());

    wizard->codeField()->clear();
    world.receiveUpToTheConfirmation(*wizard, code);
    // The application's messages reach the probe in the order sent: the first is the request
    // for the offered code, none went out for the other.
    const QString offeredTopic = QString::fromStdString(ItemShareController::topicOf(code));
    ASSERT_TRUE(probe.waitFor([](const auto& heard) { return !heard.empty(); }));
    EXPECT_EQ(probe.messages().front().topic, offeredTopic);
    EXPECT_EQ(probe.messages().front().payload, QByteArray("requested").toBase64());

    const QString sent = world.api->lastCode(QString::fromLatin1(kSharingOwnerMobile));
    const QString wrong =
        sent == QStringLiteral("00000") ? QStringLiteral("11111") : QStringLiteral("00000");
    world.side->countReplies(QStringLiteral("/api/building/items/shareItems/"));
    world.typeConfirmation(*wizard, wrong);
    wizard->stepButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return world.side->replies == 1; }));
    test::runPending();
    EXPECT_EQ(sharing.step, AddSharedItemStep::step3);
    EXPECT_EQ(sharing.receivedItems->size(), 2u);
    EXPECT_TRUE(world.side->building(kSharingCottage)->sharedItems.empty());
    world.side->app->clock.advance(5000);
    ASSERT_TRUE(wizard->stepButton()->isEnabled());

    world.typeConfirmation(*wizard, sent);
    QPointer<ShareItemAddDialog> open(wizard);
    wizard->stepButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    ASSERT_TRUE(test::waitUntil(
        [&] { return world.side->building(kSharingCottage)->sharedItems.size() == 2; }));
}

} // namespace halvoro

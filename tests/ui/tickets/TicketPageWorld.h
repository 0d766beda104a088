/*
 * Gives tests a working ticket page and the server's answers as JSON. A test calls open(), which
 * shows the page and answers the ticket request, and then answers each further request with
 * reply(). An answer goes through the gateway and the controller into the page's widgets, where
 * rows() and bubbleSaying() read it back as plain text. Since nothing is answered by itself,
 * waitingFor() tells how many requests are open at a given point.
 */
#pragma once

// A signed-in account, its ticket controller on the test's gateway (requests wait for the test
// to answer them) and the ticket page on top, on the known day 1 May 2024 (12 Ordibehesht 1403).
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/services/tickets/TicketConversationPageController.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"
#include "ui/shell/ThemeManager.h"
#include "ui/tickets/TicketBubble.h"
#include "ui/tickets/TicketConversationPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <memory>

namespace halvoro::test {

// ticketReply() names this id as authUserId, the account that is signed in.
inline constexpr std::int64_t kOwnCrmId = 501;
inline constexpr std::int64_t kDeskCrmId = 900;

// A message as the support desk sends it.
inline Json message(std::int64_t id, std::int64_t userId, const std::string& text,
                    const std::string& createdAt, Json files = Json::array(),
                    std::int64_t ticketId = 1) {
    return {{"id", id},
            {"ticket_id", ticketId},
            {"user_id", userId},
            {"message", text},
            {"user_name", userId == kOwnCrmId ? "Sara" : "Support"},
            {"created_at", createdAt},
            {"files", std::move(files)}};
}

// The page numbers are sent just as given, even if they do not fit together, so a test can answer
// with page 4 of 3.
inline QByteArray pageReply(std::int64_t current, std::int64_t last, Json data) {
    return QByteArray::fromStdString(
        Json{{"conversations", {{"current_page", current}, {"last_page", last}, {"data", data}}}}
            .dump());
}

// With 0 the list of tickets is empty, as for a building that has no ticket yet; otherwise it
// holds one ticket, of building 10.
inline QByteArray ticketReply(std::int64_t ticketId) {
    Json data = Json::array();
    if (ticketId)
        data.push_back({{"id", ticketId},
                        {"user_id", kOwnCrmId},
                        {"hv_building_id", 10},
                        {"title", "10_Villa"},
                        {"updated_at", "2024-05-01 09:00:00"},
                        {"can_send_sms", 0}});
    return QByteArray::fromStdString(
        Json{{"authUserId", kOwnCrmId}, {"tickets", {{"data", data}}}}.dump());
}

// Members are destroyed in reverse order: the page goes before the controller it was built on, and
// the controller before the application and the folders. The page's actions capture this, so a
// world has to stay at its address for as long as its page is in use.
struct TicketPageWorld {
    TestApp app;
    QTemporaryDir documents;
    QTemporaryDir downloads;
    CapturedSnackbars snackbars{app.app.snackbar()};
    std::unique_ptr<TicketConversationPageController> controller;
    std::unique_ptr<TicketConversationPage> page;
    std::shared_ptr<Building> building;
    // What the page's file picker gives next.
    QStringList picked;
    std::vector<QUrl> linksOpened;

    explicit TicketPageWorld(Language language = Language::Persian) {
        auto user = app.signIn(userFixture());
        building = user->buildings.front();
        // The clock is moved by a step, not set, so the step is the wanted time less the current
        // one. Afterwards it reads noon, local time.
        app.clock.advance(QDateTime(QDate(2024, 5, 1), QTime(12, 0)).toMSecsSinceEpoch() -
                          app.clock.nowMs());
        controller = std::make_unique<TicketConversationPageController>(
            TicketConversationPageController::Deps{
                app.app.auth(), app.server, app.clock, app.app.snackbar(), app.app.serverPushes(),
                app.app.mainService(), app.app.language(),
                FileFolders{documents.path(), downloads.path(), documents.path()}});
        page = std::make_unique<TicketConversationPage>(
            *controller, AppLocalizations(language), ThemeColors::forMode(true),
            TicketConversationPage::Actions{{},
                                            [this](QWidget*) { return picked; },
                                            [this](const QUrl& link) {
                                                // Notes the link instead of opening it, and reports
                                                // success to the page.
                                                linksOpened.push_back(link);
                                                return true;
                                            }});
        page->resize(420, 700);
    }

    // Opens the building's ticket and answers the ticket request.
    void open(std::int64_t ticketId = 1) {
        page->show();
        // setBuilding() sends the ticket request that the next line answers. If the answer holds a
        // ticket, the request for its conversation is then left waiting for the test.
        controller->setBuilding(building);
        reply(ticketReply(ticketId));
    }
    void reply(const QByteArray& body) {
        app.server.reply(body);
        settle();
    }
    void settle() {
        // Handling one event can post another, hence several rounds.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // With no event loop running, processEvents() leaves deleteLater() requests pending.
        // Without this line, searches for child widgets could still find those already given up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::size_t waitingFor(Urls endpoint) const {
        std::size_t count = 0;
        for (const auto& request : app.server.waiting)
            count += request.endpoint == endpoint;
        return count;
    }

    // The list as read from the top: "[label]" for a badge, the text of a message.
    QStringList rows() const {
        QStringList shown;
        QLayout* column = page->messageList().widget()->layout();
        for (int i = 0; i < column->count(); ++i) {
            // widget() is null for a spacer, and qobject_cast passes null on, so spacers and other
            // kinds of widget are left out.
            QWidget* row = column->itemAt(i)->widget();
            if (auto* badge = qobject_cast<TicketDateBadge*>(row))
                shown << QLatin1Char('[') + badge->text() + QLatin1Char(']');
            else if (auto* bubble = qobject_cast<TicketBubble*>(row))
                shown << QTextDocumentFragment::fromHtml(bubble->textLabel().text()).toPlainText();
        }
        return shown;
    }
    // The label holds HTML, so it is turned back into plain text before the comparison. The whole
    // text has to match; null means that no bubble says it.
    TicketBubble* bubbleSaying(const QString& text) const {
        for (TicketBubble* bubble : page->findChildren<TicketBubble*>())
            if (QTextDocumentFragment::fromHtml(bubble->textLabel().text()).toPlainText() == text)
                return bubble;
        return nullptr;
    }
};

} // namespace halvoro::test

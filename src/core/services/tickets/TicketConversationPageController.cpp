/*
 * Builds the open building's message list from paged server replies, broker pushes and the answers
 * to sent messages. Choosing another building starts a new generation, asks for its ticket and
 * then for page 1. Pages, pushed news and sent messages all pass through `parseConversationData`,
 * which keeps the ticket's messages and the displayed items in the same newest-first order. One
 * page request runs at a time, guarded by `conversationsLoading_`; a push that comes meanwhile is
 * remembered and served afterwards. Callbacks hold a QPointer, and those that add to the list also
 * compare the generation, so late answers cannot fill another building's conversation.
 */
#include "core/services/tickets/TicketConversationPageController.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/model/time/DayText.h"
#include "core/services/session/MainService.h"
#include "core/services/session/ServerPushes.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace halvoro {

namespace {

std::string text(std::string_view view) {
    return std::string(view);
}

// The badge's `conversationId` stays 0 and its `files` empty, so `setDownloading` passes over it
// when it looks for a message's bubble.
TicketViewItem badge(std::string label) {
    TicketViewItem item;
    item.kind = TicketViewItem::Kind::dateBadge;
    item.label = std::move(label);
    return item;
}

} // namespace

// `files_` is built from `deps_`, not from the moved-from parameter, so `deps_` must stay declared
// before `files_` in the class.
TicketConversationPageController::TicketConversationPageController(Deps deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), files_(&deps_.server, deps_.folders) {}

TicketConversationPageController::~TicketConversationPageController() = default;

void TicketConversationPageController::notify() {
    Q_EMIT changed();
}

// 0 while nobody is signed in. `initTicket` stores the real value from the server's answer, and
// messages whose `userId` equals it are shown as the user's own.
std::int64_t TicketConversationPageController::crmId() const {
    return deps_.auth.user ? deps_.auth.user->crmId : 0;
}

std::string TicketConversationPageController::pushTopic(std::int64_t userId) {
    return "server/user/" + std::to_string(userId);
}

void TicketConversationPageController::setBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    // Compared by id, not by pointer: another object for the same building is not taken over, and
    // the one already held stays in use.
    if (building_ && building_->id == building->id) return getTicketConversations(1);
    building_ = std::move(building);
    // Raised before `initTicket` captures it, so the new request carries the new number while
    // callbacks of earlier requests still hold the old one and fail their comparison.
    ++generation_;
    ticket_.reset();
    lastDate_.clear();
    newestDate_.reset();
    views_.clear();
    ++viewsRevision_;
    currentPage_ = 1;
    // A request of the building left behind may still be out: its answer is dropped.
    conversationsLoading_ = false;
    sending_ = false;
    newestWanted_ = false;
    notify();
    listenOnMqtt();
    initTicket();
}

void TicketConversationPageController::listenOnMqtt() {
    // Once: the controller follows the building it shows, whichever that is.
    if (listening_) return;
    // A second connect would deliver each push twice.
    listening_ = true;
    connect(&deps_.pushes, &ServerPushes::ticketPushed, this,
            &TicketConversationPageController::onTicketPush);
}

// Takes the first ticket of the building's first ticket page. The message pages need its id, so
// they are requested only from within this answer.
void TicketConversationPageController::initTicket() {
    if (!building_) return;
    const Json body = {{"hv_building_id", building_->id}, {"page", 1}};
    deps_.server.callWithBody(
        Urls::tickets, body, true,
        [self = QPointer(this), generation = generation_](std::optional<QByteArray> reply) {
            if (!self || generation != self->generation_) return;
            Ticket ticket;
            try {
                if (!reply) throw json::JsonReadError("no answer");
                const Json json = parseJson(reply->toStdString());
                const Json* authUserId = json::find(json, "authUserId");
                // Stored before any message is loaded, because a bubble's `isSender` is decided
                // once, when the bubble is added.
                if (authUserId && authUserId->is_number_integer() && self->deps_.auth.user)
                    self->deps_.auth.user->crmId = authUserId->get<std::int64_t>();
                const Json& data = json.at("tickets").at("data");
                if (!data.is_array() || data.empty()) throw json::JsonReadError("no ticket");
                ticket = Ticket::fromJson(data.front(), self->deps_.mainService.crmInfoList);
            } catch (const std::exception& error) {
                AppLogger::d(QStringLiteral("ticket: %1").arg(error.what()));
                // A missing answer, an unreadable one and an empty ticket list all end here.
                // `ticket_` is then set but has id 0, which lets `ticketAnswer` send a first
                // message by building instead of by ticket.
                ticket = Ticket();
            }
            self->ticket_ = std::move(ticket);
            // `firstLoad_` stays true on this path until `pageArrived` clears it, so the first
            // load covers both requests.
            if (self->ticket_->id > 0) return self->getTicketConversations();
            self->firstLoad_ = false;
            self->conversationsLoading_ = false;
            self->notify();
        });
}

void TicketConversationPageController::getTicketConversations(std::optional<std::int64_t> page) {
    requestPage(page.value_or(currentPage_), Merge::page);
}

// Calls made while a page is loading are dropped, not queued; only `onTicketPush` leaves a mark
// that brings a later fetch. `merge` travels with the request and tells `pageArrived` whether the
// reply extends the old end or the newest end.
void TicketConversationPageController::requestPage(std::int64_t page, Merge merge) {
    if (conversationsLoading_ || !building_) return;
    const std::int64_t ticketId = ticket_ ? ticket_->id : 0;
    if (ticket_) ticket_->isLoading = true;
    conversationsLoading_ = true;
    notify();
    const ServerGateway::Query query = {{"ticket_id", std::to_string(ticketId)},
                                        {"page", std::to_string(page)}};
    deps_.server.callAtWithQuery(Urls::getConversation, std::to_string(ticketId), query, true,
                                 [self = QPointer(this), generation = generation_, page,
                                  merge](std::optional<QByteArray> reply) {
                                     if (self && generation == self->generation_)
                                         self->pageArrived(page, merge, reply);
                                 });
}

void TicketConversationPageController::pageArrived(std::int64_t asked, Merge merge,
                                                   const std::optional<QByteArray>& body) {
    // The loading marks fall before the body is read, so a failed or malformed page does not block
    // later requests.
    conversationsLoading_ = false;
    if (ticket_) ticket_->isLoading = false;
    firstLoad_ = false;
    notify();
    clearBadge();
    std::optional<bool> morePages;
    try {
        if (!body) throw json::JsonReadError("no answer");
        const Json json = parseJson(body->toStdString());
        const Json& conversations = json.at("conversations");
        // These fields are read before any list is touched: a reply lacking one of them throws
        // here and leaves the shown messages as they were.
        const auto current = conversations.at("current_page").get<std::int64_t>();
        const auto last = conversations.at("last_page").get<std::int64_t>();
        const Json& data = conversations.at("data");
        if (merge == Merge::newest) {
            // Only the messages not shown yet, oldest first, at the newest end.
            parseConversationData(data, true, false);
        } else {
            currentPage_ = current;
            // Page 1 rebuilds the list from nothing. The messages must go together with the views,
            // otherwise `known` would skip the reloaded ones and the list would stay empty.
            if (asked == 1) {
                views_.clear();
                ++viewsRevision_;
                lastDate_.clear();
                newestDate_.reset();
                if (ticket_) ticket_->conversations.clear();
            }
            parseConversationData(data, false, current == last);
            // Page 3 of 5 gives true; page 5 of 5 gives false and, one line earlier, also closes
            // the top day group. A failed page or a fetch of the newest leaves this unset, so
            // `pageAdded` is not emitted for them.
            morePages = current < last;
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("ticket page %1: %2").arg(asked).arg(error.what()));
    }
    notify();
    if (morePages) Q_EMIT pageAdded(*morePages);
    // Runs last, with `conversationsLoading_` already false; `requestPage` would otherwise refuse.
    // Several pushes during one load are answered by this single fetch.
    if (newestWanted_) {
        newestWanted_ = false;
        requestPage(1, Merge::newest);
    }
}

bool TicketConversationPageController::known(std::int64_t conversationId) const {
    if (!ticket_) return false;
    return std::any_of(
        ticket_->conversations.begin(), ticket_->conversations.end(),
        [conversationId](const TicketConversation& each) { return each.id == conversationId; });
}

// Works in two passes: every entry is parsed first, then the unknown ones are added. `insertFirst`
// puts them at the front, the newest end, and otherwise they go to the back as older messages.
// `isLast` says that the batch ends with the ticket's oldest message.
void TicketConversationPageController::parseConversationData(const Json& data, bool insertFirst,
                                                             bool isLast) {
    if (!data.is_array()) throw json::JsonReadError("the messages are not a list");
    std::vector<TicketConversation> messages;
    for (const Json& entry : data)
        messages.push_back(TicketConversation::fromJson(entry));
    if (!ticket_) ticket_ = Ticket();
    // At the newest end each message goes below the one before: the oldest goes first.
    if (insertFirst) std::reverse(messages.begin(), messages.end());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        TicketConversation& message = messages[i];
        // Gives an empty ticket its id from the first stored message, so later replies and pushes
        // address that ticket. It happens even for messages skipped below.
        ticket_->id = message.ticketId;
        // Pages shift as messages arrive, and a push may bring one a send also answers with.
        if (known(message.id)) continue;
        // Must precede the moves below, which leave `message` emptied.
        addPageOfConversation(message, message.userId == crmId(), insertFirst,
                              isLast && i + 1 == messages.size());
        auto& conversations = ticket_->conversations;
        if (insertFirst)
            conversations.insert(conversations.begin(), std::move(message));
        else
            conversations.push_back(std::move(message));
    }
    // The oldest message of the ticket closes its day group, even when it was shown already.
    if (isLast && !lastDate_.empty() && !views_.empty() &&
        views_.back().kind != TicketViewItem::Kind::dateBadge) {
        // Reached when the oldest message was skipped as known, since then nothing below the
        // loop's skip placed its badge. If it was just added, the last item is already a badge and
        // the check above prevents a second one.
        views_.push_back(badge(lastDate_));
        ++viewsRevision_;
    }
}

// "Today" comes from the injected clock in local time. The label is computed when a message is
// added and then kept as text.
std::string TicketConversationPageController::dayLabel(const QDateTime& time) const {
    const QDate today = QDateTime::fromMSecsSinceEpoch(deps_.clock.nowMs()).date();
    return PublicFunction::jalaliDateHandller(time.toLocalTime(), today);
}

// Item 0 is at the bottom, so a day's badge comes after its bubbles in the deque to appear above
// them. Messages labelled B, B, A from an oldest page become bubble, bubble, badge B, bubble,
// badge A: B's badge is written only when A shows that the group has ended.
void TicketConversationPageController::addPageOfConversation(const TicketConversation& message,
                                                             bool isSender, bool insertFirst,
                                                             bool isLast) {
    // A message without a creation time gets an invalid QDateTime, and its bubble an empty time
    // text.
    const QDateTime time = message.createdAt ? message.createdAt->toLocalTime() : QDateTime();
    const std::string label = dayLabel(time);
    TicketViewItem bubble;
    bubble.kind = TicketViewItem::Kind::bubble;
    bubble.isSender = isSender;
    bubble.text = message.message;
    bubble.time = time.toString(QStringLiteral("HH:mm:ss")).toStdString();
    bubble.userName = message.userName;
    bubble.conversationId = message.id;
    bubble.files = message.files;
    ++viewsRevision_;
    if (insertFirst) {
        // The old end keeps its own label: a message added below must not rename the day
        // group at the top.
        if (label != newestDate_.value_or(lastDate_)) views_.push_front(badge(kNewBadge));
        // With `lastDate_` "A", a first new message labelled "B" gets the new-messages badge above
        // it; a second "B" matches `newestDate_` and gets none. The badge is pushed before the
        // bubble so that the bubble ends up at index 0.
        newestDate_ = label;
        views_.push_front(std::move(bubble));
        return;
    }
    if (label != lastDate_) {
        // An empty `lastDate_` means no group is open yet, so the first bubble of a fresh list
        // writes no badge before it.
        if (!lastDate_.empty()) views_.push_back(badge(lastDate_));
        lastDate_ = label;
    }
    views_.push_back(std::move(bubble));
    if (isLast) views_.push_back(badge(label));
}

// Runs after every page answer for the open building, failed ones included.
void TicketConversationPageController::clearBadge() {
    if (!building_) return;
    building_->ticketBadge = false;
    // The session's record of the building, when it was replaced by a synchronisation.
    if (const auto current = deps_.auth.findBuilding(building_->id)) current->ticketBadge = false;
}

// Needs a draft, a loaded ticket and no send in progress. The answer carries the stored message,
// which is inserted at the newest end without reloading the page.
void TicketConversationPageController::ticketAnswer() {
    const AppLocalizations texts(deps_.language);
    if (draft_.empty()) {
        deps_.snackbar.displaySnackbar(text(texts.ticketAttention()),
                                       text(texts.ticketReplyTextRequired()));
        return;
    }
    if (sending_ || !ticket_ || !building_) return;
    sending_ = true;
    notify();
    ServerGateway::Query query;
    std::string urlParam;
    if (ticket_->id != 0) {
        urlParam = std::to_string(ticket_->id);
        query.emplace_back("ticket_id", urlParam);
    } else {
        // With no ticket yet the message is addressed by building, and the title joins id and
        // name: building 12 named "North" gives "12_North". `urlParam` stays empty in this case.
        query.emplace_back("hv_building_id", std::to_string(building_->id));
        query.emplace_back("title", std::to_string(building_->id) + "_" + building_->name);
    }
    query.emplace_back("message", draft_);
    auto answer = [self = QPointer(this),
                   generation = generation_](std::optional<QByteArray> reply) {
        if (!self) return;
        self->sending_ = false;
        self->notify();
        if (generation != self->generation_ || !reply) return;
        try {
            const Json json = parseJson(reply->toStdString());
            const Json* stored = json::find(json, "ticketConversation");
            if (!stored || !stored->is_object()) return;
            // The draft and files are dropped only once the server has returned the stored
            // message; after a failed send they remain for another try.
            self->draft_.clear();
            self->pickedFiles_.clear();
            // Wrapped in a one-element array to take the same path as a page, including the check
            // for a message that a push has already brought.
            self->parseConversationData(Json::array({*stored}), true, false);
        } catch (const std::exception& error) {
            AppLogger::d(QStringLiteral("ticket answer: %1").arg(error.what()));
        }
        self->notify();
    };
    if (pickedFiles_.empty())
        return deps_.server.callAtWithQuery(Urls::ticketAnswer, urlParam, query, true,
                                            std::move(answer));
    std::vector<ServerGateway::LocalFile> files;
    for (const PickedTicketFile& file : pickedFiles_)
        files.push_back({file.path.toStdString(), file.name.toStdString()});
    deps_.server.callAtWithFiles(Urls::ticketAnswer, urlParam, query, "files", files,
                                 std::move(answer));
}

void TicketConversationPageController::pickFiles(const QStringList& paths) {
    const AppLocalizations texts(deps_.language);
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // The limit is 8,388,608 bytes: a file of exactly that size is refused, one byte less is
        // accepted. A refused file does not stop the remaining ones.
        if (info.size() >= kMaxFileBytes) {
            deps_.snackbar.displaySnackbar(info.fileName().toStdString(),
                                           text(texts.ticketMaxFileSize()));
            continue;
        }
        pickedFiles_.push_back({path, info.fileName(), info.size()});
    }
    Q_EMIT filesPicked();
    notify();
}

void TicketConversationPageController::removePickedFile(std::size_t index) {
    // An index past the end is ignored, which also covers an empty list.
    if (index >= pickedFiles_.size()) return;
    pickedFiles_.erase(pickedFiles_.begin() + std::ptrdiff_t(index));
    notify();
}

// Null when the message is not loaded, the index is out of range or that slot holds no file. The
// pointer leads into `ticket_`'s messages, so it must not be kept across a change to them.
TicketConversationFile* TicketConversationPageController::fileOf(std::int64_t conversationId,
                                                                 std::size_t index) {
    if (!ticket_) return nullptr;
    for (TicketConversation& message : ticket_->conversations)
        if (message.id == conversationId && index < message.files.size() && message.files[index])
            return &*message.files[index];
    return nullptr;
}

// Each attachment exists twice, in the ticket's message and as a copy in its bubble.
// `downloadFile` checks the first and the list shows the second, so both must change together.
void TicketConversationPageController::setDownloading(std::int64_t conversationId,
                                                      std::size_t index, bool downloading) {
    if (TicketConversationFile* file = fileOf(conversationId, index))
        file->isDownloading = downloading;
    // The bubbles show the mark in place: the list keeps its order and its day groups.
    for (TicketViewItem& item : views_)
        if (item.conversationId == conversationId && index < item.files.size() && item.files[index])
            item.files[index]->isDownloading = downloading;
    ++viewsRevision_;
    notify();
}

void TicketConversationPageController::downloadFile(std::int64_t conversationId,
                                                    std::size_t fileIndex) {
    const TicketConversationFile* file = fileOf(conversationId, fileIndex);
    // The mark also serves as a lock: a second request for the same file does nothing until the
    // first has ended.
    if (!file || file->isDownloading) return;
    const QString address = QString::fromStdString(file->address);
    const QString title = QString::fromStdString(file->title);
    const std::string messageId = std::to_string(file->ticketConversationId);
    setDownloading(conversationId, fileIndex, true);
    const QString folder = files_.getDownloadsPath();
    files_.downloadAndSave(
        Urls::ticketDownload, address, messageId,
        [self = QPointer(this), conversationId, fileIndex,
         folder](std::optional<QString> savedName) {
            if (!self) return;
            // Cleared before the result is checked, so a failed download can be started again.
            self->setDownloading(conversationId, fileIndex, false);
            if (!savedName) return;
            const AppLocalizations texts(self->deps_.language);
            self->deps_.snackbar.displaySnackbar(text(texts.ticketDownload()),
                                                 text(texts.ticketDownloaded()));
            Q_EMIT self->downloadedTo(QUrl::fromLocalFile(folder));
        },
        folder, false, title);
}

// The push serves only as a signal: its ticket id is compared and the messages themselves are
// fetched from the server. Pushes are ignored while no ticket with a positive id is loaded.
void TicketConversationPageController::onTicketPush(const std::string& topic,
                                                    const std::string& json) {
    const User* user = deps_.auth.user.get();
    if (!user || topic != pushTopic(user->id) || !ticket_ || ticket_->id <= 0) return;
    try {
        // A push without "ticket_id" reads as -1, which cannot match because the loaded id is
        // positive here.
        if (json::integer(parseJson(json), "ticket_id", -1) != ticket_->id) return;
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("ticket push: %1").arg(error.what()));
        return;
    }
    // The page in flight may predate the new message: the newest are asked for after it.
    if (conversationsLoading_) {
        newestWanted_ = true;
        return;
    }
    requestPage(1, Merge::newest);
}

} // namespace halvoro

#pragma once

#include "core/model/ticket/Ticket.h"
#include "core/services/files/FileManager.h"
#include "core/support/Json.h"
#include "core/support/l10n/Language.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Auth;
class Building;
class Clock;
class ServerPushes;
class MainService;
class ServerGateway;
class Snackbar;

// One entry of a ticket's message list: a message's bubble or the badge of a day.
struct TicketViewItem {
    enum class Kind { bubble, dateBadge };
    Kind kind = Kind::bubble;
    // A badge: the day label, or "جدید" above messages added while the conversation is open.
    std::string label;
    // A bubble: the message is the signed-in user's own.
    bool isSender = false;
    std::string text;
    // Local "HH:mm:ss".
    std::string time;
    std::string userName;
    std::int64_t conversationId = 0;
    std::vector<std::optional<TicketConversationFile>> files;
};

// A file of this computer waiting to be sent with the next message.
struct PickedTicketFile {
    QString path;
    QString name;
    qint64 size = 0;
};

// The support conversation of one building with the maker's staff: its ticket, the message list
// loaded page by page (newest at the bottom, grouped by day), the reply being written with its
// files, attachment downloads and the broker's pushes of new messages. It lives as long as the
// application: leaving the page keeps its state, the page only shows it and calls it.
class TicketConversationPageController : public QObject {
    Q_OBJECT

public:
    // A file of this size or more is not sent.
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
    static constexpr char kNewBadge[] = "جدید";

    struct Deps {
        Auth& auth;
        ServerGateway& server;
        Clock& clock;
        const Snackbar& snackbar;
        // The ticket messages the server pushes.
        ServerPushes& pushes;
        // The support desk's value list.
        const MainService& mainService;
        // The language of the snackbars, as the user switches it.
        const Language& language;
        FileFolders folders = FileFolders::system();
    };

    explicit TicketConversationPageController(Deps deps, QObject* parent = nullptr);
    ~TicketConversationPageController() override;

    const std::shared_ptr<Building>& building() const { return building_; }
    // None until the building's ticket request has answered; then the empty ticket (`id` 0) when
    // the building has none.
    const std::optional<Ticket>& ticket() const { return ticket_; }
    bool firstLoad() const { return firstLoad_; }
    bool conversationsLoading() const { return conversationsLoading_; }
    bool sending() const { return sending_; }
    // Item 0 is the newest, at the bottom of the list.
    const std::deque<TicketViewItem>& views() const { return views_; }
    // Changes whenever `views` changes.
    int viewsRevision() const { return viewsRevision_; }
    const std::string& lastDate() const { return lastDate_; }
    std::int64_t currentPage() const { return currentPage_; }
    const std::vector<PickedTicketFile>& pickedFiles() const { return pickedFiles_; }
    const std::string& draft() const { return draft_; }
    void setDraft(std::string draft) { draft_ = std::move(draft); }

    // Opens the ticket of `building`: the same building again reloads its first page, another
    // one starts over.
    void setBuilding(std::shared_ptr<Building> building);
    // Loads the ticket, then its first page of messages.
    void initTicket();
    // Loads one page of messages (`currentPage` when none is given); nothing while one loads.
    void getTicketConversations(std::optional<std::int64_t> page = std::nullopt);
    // The next older page, when the list was scrolled to its top.
    void loadOlderPage() { getTicketConversations(currentPage_ + 1); }
    // Sends the draft with the picked files; a draft is required.
    void ticketAnswer();
    // Adds files from the system's picker; one of 8 MiB or more is refused with a snackbar.
    void pickFiles(const QStringList& paths);
    void removePickedFile(std::size_t index);
    // Saves the attached file into the downloads folder, under its title, beside any file of
    // the same name.
    void downloadFile(std::int64_t conversationId, std::size_t fileIndex);

    // What the broker hands on of a server's ticket push: `topic` and the push's value as JSON.
    void onTicketPush(const std::string& topic, const std::string& json);
    // The topic the server pushes a user's events on.
    static std::string pushTopic(std::int64_t userId);

Q_SIGNALS:
    void changed();
    // A page of messages was added; `morePages` when older pages exist.
    void pageAdded(bool morePages);
    // Files were added to the picked ones.
    void filesPicked();
    // A file was saved into this folder ("file://" and its path): the system's handler may
    // show it.
    void downloadedTo(const QUrl& folder);

private:
    enum class Merge { page, newest };

    void notify();
    void listenOnMqtt();
    void requestPage(std::int64_t page, Merge merge);
    void pageArrived(std::int64_t asked, Merge merge, const std::optional<QByteArray>& body);
    // Adds `data` (a list of messages, newest first); throws when the list or one message does
    // not read, before any is added. At the newest end the messages go in oldest first.
    void parseConversationData(const Json& data, bool insertFirst, bool isLast);
    void addPageOfConversation(const TicketConversation& message, bool isSender, bool insertFirst,
                               bool isLast);
    bool known(std::int64_t conversationId) const;
    std::string dayLabel(const QDateTime& time) const;
    TicketConversationFile* fileOf(std::int64_t conversationId, std::size_t index);
    void setDownloading(std::int64_t conversationId, std::size_t index, bool downloading);
    void clearBadge();
    std::int64_t crmId() const;

    Deps deps_;
    bool listening_ = false;
    FileManager files_;
    std::shared_ptr<Building> building_;
    std::optional<Ticket> ticket_;
    bool firstLoad_ = true;
    bool conversationsLoading_ = false;
    bool sending_ = false;
    std::deque<TicketViewItem> views_;
    int viewsRevision_ = 0;
    std::string lastDate_;
    // The label of the day last added at the newest end; until then `lastDate` stands for it.
    std::optional<std::string> newestDate_;
    std::int64_t currentPage_ = 1;
    std::vector<PickedTicketFile> pickedFiles_;
    std::string draft_;
    // A push came while a page loaded: the newest messages are fetched once it has ended.
    bool newestWanted_ = false;
    // Answers of a building that is no longer open are dropped.
    std::uint64_t generation_ = 0;
};

} // namespace halvoro

#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace halvoro {

class CircularProgress;
class LineIconButton;
class TicketBubble;
class TicketConversationPageController;

// A building's support conversation as a chat: the messages of both sides grouped by day with
// the newest at the bottom, older pages loaded when the list reaches its top, the reply being
// written with its picked files, and the attachments' downloads. It shows the controller's state
// and calls it; leaving the page keeps that state.
class TicketConversationPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 1500;
    static constexpr int kFilesScrollMs = 500;

    struct Actions {
        std::function<void()> back;
        // The system's file picker, several files allowed; the paths chosen.
        std::function<QStringList(QWidget* parent)> pickFiles;
        // The system's handler of a message's link; false when it could not open it.
        std::function<bool(const QUrl& link)> openLink;
    };
    // The system's file picker and link handler.
    static Actions systemActions(std::function<void()> back);

    TicketConversationPage(TicketConversationPageController& controller,
                           const AppLocalizations& texts, const ThemeColors& theme, Actions actions,
                           QWidget* parent = nullptr);

    QScrollArea& messageList() const { return *list_; }
    QPlainTextEdit& draftField() const { return *draft_; }
    QToolButton& sendButton() const;
    QToolButton& attachButton() const;
    QToolButton& refreshButton() const;
    // Shown only while the first load runs.
    bool showsOnlyProgress() const;
    QWidget& filesRow() const;
    QLabel& title() const { return *title_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void rebuildList();
    void rebuildFiles();
    void listScrolled(int value);
    void listRangeChanged(int minimum, int maximum);
    void pageAdded(bool morePages);
    void keepAnchor();
    void checkFill();
    void fitDraftHeight();
    int bubbleWidth() const;

    TicketConversationPageController& controller_;
    AppLocalizations texts_;
    ThemeColors theme_;
    Actions actions_;
    int shownRevision_ = -1;
    std::size_t shownFiles_ = std::size_t(-1);
    // The list's own moves of its scroll bar, not the reader's.
    bool adjusting_ = false;
    // What the reader sees is kept at this distance from the bottom as rows come and go.
    int fromBottom_ = 0;
    // A page was added with older ones left: the list fills the window first.
    bool fillWanted_ = false;

    QStackedLayout* stack_ = nullptr;
    QLabel* title_ = nullptr;
    LineIconButton* refresh_ = nullptr;
    QVariantAnimation* turn_ = nullptr;
    CircularProgress* smallProgress_ = nullptr;
    QScrollArea* list_ = nullptr;
    QWidget* listInner_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QScrollArea* files_ = nullptr;
    QWidget* filesInner_ = nullptr;
    QPlainTextEdit* draft_ = nullptr;
    LineIconButton* attach_ = nullptr;
    LineIconButton* send_ = nullptr;
    CircularProgress* sendProgress_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace halvoro

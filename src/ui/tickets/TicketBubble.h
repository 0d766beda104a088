#pragma once

#include "core/services/tickets/TicketConversationPageController.h"
#include "core/support/l10n/AppLocalizations.h"

#include <QColor>
#include <QUrl>
#include <QWidget>

#include <cstddef>
#include <functional>

class QLabel;

namespace halvoro {

struct ThemeColors;

// The shape behind a message: a rounded box with a tail at the top corner of the author's side.
class SpecialChatBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTail = 8;
    // `alignment`: Qt::AlignRight for the user's own messages (tail at the right), else left.
    SpecialChatBubble(QColor colour, Qt::Alignment alignment, QWidget* parent = nullptr);
    Qt::Alignment alignment() const { return alignment_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    Qt::Alignment alignment_;
};

// One message of the conversation: its text with live links, a button per attached file, its
// time, and the author's name under the other side's messages. Own messages stand at the right,
// the other side's at the left, in every language.
class TicketBubble : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kOwnColour{0x38, 0x7C, 0x44};
    static inline const QColor kOtherColour{0x37, 0x47, 0x4F};

    struct Actions {
        std::function<void(std::int64_t conversationId, std::size_t fileIndex)> download;
        // Only links that may be opened reach it.
        std::function<void(const QUrl& link)> openLink;
    };

    TicketBubble(const TicketViewItem& item, const ThemeColors& theme, int maxWidth,
                 const Actions& actions, QWidget* parent = nullptr);
    void setMaxBubbleWidth(int width);
    const SpecialChatBubble& shape() const { return *shape_; }
    QLabel& textLabel() const { return *text_; }

private:
    SpecialChatBubble* shape_ = nullptr;
    QLabel* text_ = nullptr;
};

// The badge of a day above its messages: a centred rounded card with the day's label.
class TicketDateBadge : public QWidget {
    Q_OBJECT
public:
    TicketDateBadge(const std::string& label, const AppLocalizations& texts,
                    const ThemeColors& theme, QWidget* parent = nullptr);
    QString text() const;
    // The label as the language reads it: today, yesterday and new are translated; a date stays
    // on the Persian calendar.
    static QString shownLabel(const std::string& label, const AppLocalizations& texts);

private:
    QLabel* label_ = nullptr;
};

} // namespace halvoro

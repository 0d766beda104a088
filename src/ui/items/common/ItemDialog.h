#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QPushButton;
class QStackedWidget;
class QVariantAnimation;

namespace halvoro {

class FittedLabel;
class Item;
class ItemGroup;
class ItemRenameService;
class Snackbar;
struct ThemeColors;

// What an item dialog reaches: the colours, the user's language (read when a text shows), the
// message line and the renaming of items and groups on the server.
struct ItemDialogContext {
    const ThemeColors& theme;
    const Language& language;
    const Snackbar& snackbar;
    ItemRenameService& renames;
};

// One row of an item dialog's page: a raised button holding an icon in a 35 × 35 box, the text
// centred in the rest and an optional trailing control, or a custom child instead of all three.
// Without a press action it is disabled.
class ItemDialogButton : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QWidget* icon = nullptr;
        QString text{};
        QWidget* child = nullptr;
        QWidget* trailing = nullptr;
        std::function<void()> onPressed{};
    };

    ItemDialogButton(Parts parts, const ThemeColors& theme, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }

private:
    QPushButton* button_;
};

// A titled page of an item dialog: a rounded card with the title over its rows, which scroll.
class ItemDialogPage : public QWidget {
    Q_OBJECT
public:
    ItemDialogPage(const QString& title, const QList<QWidget*>& rows, const ThemeColors& theme,
                   QWidget* parent = nullptr);

    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FittedLabel* title_;
    QColor fill_;
};

// One dot per page, the current one marked by a mark that slides from dot to dot; a dot pressed
// asks for its page.
class PageDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDot = 16;
    static constexpr int kGap = 8;

    PageDots(int count, const QColor& markColour, QWidget* parent = nullptr);

    void setCurrent(int index);
    // The mark's place, in pages from the first; between two dots while it slides.
    qreal markPosition() const { return mark_; }
    QRect dotRect(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void pageRequested(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int count_;
    QColor markColour_;
    qreal mark_ = 0;
    QVariantAnimation* slide_;
};

// The pages of an item dialog, one shown at a time, starting on the first; a horizontal swipe
// or a dot moves to the next or previous page. The dots show only with more than one page.
class ItemDialogPager : public QWidget {
    Q_OBJECT
public:
    ItemDialogPager(const QList<ItemDialogPage*>& pages, std::function<void(int)> onPageChanged,
                    const QColor& markColour, QWidget* parent = nullptr);

    int currentPage() const;
    void setCurrentPage(int index);
    QStackedWidget* stack() const { return stack_; }
    // Null with a single page.
    PageDots* dots() const { return dots_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStackedWidget* stack_;
    PageDots* dots_ = nullptr;
    std::function<void(int)> onPageChanged_;
    std::optional<QPoint> pressedAt_;
};

// The common frame of the items' control dialogs: the item's (or the group's) name as title, the
// history button of an item that keeps logs, the badge of an item shared from another building,
// the rename button and the dialog's own header controls; the main control beside (landscape)
// or above (portrait) the pager of option pages.
class ItemDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    struct Parts {
        std::shared_ptr<Item> item{};
        // Given, the dialog stands for the group: title and rename are the group's.
        std::shared_ptr<ItemGroup> group{};
        QWidget* mainControl = nullptr;
        QList<ItemDialogPage*> pages{};
        std::function<void(int page)> onPageChanged{};
        QList<QWidget*> leftBar{};
    };

    ItemDialog(Parts parts, const ItemDialogContext& context);
    ~ItemDialog() override;

    // min(0.9 W, 900 with pages, 400 without) × min(0.9 H, 1000), in either orientation.
    static QSizeF dialogSize(QSizeF window, bool withPages);
    QRect placement(QSize area) const override;

    // Reads the title, the log tags and the shared flag anew.
    void refresh();

    QString title() const;
    // Null without pages.
    ItemDialogPager* pager() const { return pager_; }
    QAbstractButton* historyButton() const { return history_; }
    QAbstractButton* renameButton() const { return rename_; }
    // The shared item's badge; hidden for an item of this building.
    QWidget* sharedBadge() const { return badge_; }
    QWidget* mainControl() const { return mainControl_; }
    // The rename's answer arrived (for whoever waits on it).
    Q_SIGNAL void renameAnswered(bool renamed);

protected:
    bool fullScreenIn(QSize area) const override;

private:
    struct Bar;
    ItemDialog(Parts parts, const ItemDialogContext& context, Bar bar);
    void openRename();
    void rename(const QString& name);

    std::shared_ptr<Item> item_;
    std::shared_ptr<ItemGroup> group_;
    ItemDialogContext context_;
    QWidget* mainControl_;
    ItemDialogPager* pager_;
    QAbstractButton* history_;
    QAbstractButton* rename_;
    QWidget* badge_;
    FittedLabel* badgeText_;
    bool withPages_;
};

// Opens the frame with what the frame owns for `item` (or `group`): title, rename, history,
// shared badge, and as its main control the item's name and state. It stands in for an item
// kind whose own dialog does not exist yet.
ItemDialog* openGenericItemDialog(QWidget* from, const std::shared_ptr<Item>& item,
                                  const ItemDialogContext& context,
                                  const std::shared_ptr<ItemGroup>& group = nullptr);

} // namespace halvoro

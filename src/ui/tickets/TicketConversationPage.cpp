/*
 * Shows one ticket's conversation with its reply box, and keeps the reading position steady while
 * older pages arrive above. The controller holds the state: user input is passed to it, and its
 * `changed` signal leads to redraw(), which rebuilds the message rows or file chips only when they
 * differ from what is shown. The scroll position is remembered as a distance from the bottom and
 * restored after each rebuild or range change. Older pages are requested when the reader reaches
 * the top, or when the rows do not yet fill the view.
 */
#include "ui/tickets/TicketConversationPage.h"

#include "core/model/building/Building.h"
#include "core/services/tickets/TicketConversationPageController.h"
#include "ui/tickets/TicketBubble.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/EmptyListHint.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/pictures/LineIcon.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTimer>
#include <QVariantAnimation>

namespace halvoro {

namespace {

constexpr int kBackSide = 24;
constexpr int kTicketConversationPageRefreshSide = 30;
constexpr int kTicketConversationPageButtonSide = 26;
constexpr int kSmallProgressSide = 20;
constexpr int kPageProgressSide = 40;
constexpr int kTitlePointSize = 16;
constexpr int kChipRadius = 15;
// The reply box grows with its text up to this many lines and scrolls beyond that.
constexpr int kMaxDraftLines = 4;
constexpr double kBubbleShare = 0.8;
const QColor kClearColour(0xE5, 0x39, 0x35);

// One picked file: a rounded chip with its name and a small red button that drops it.
QWidget* fileChip(const QString& name, const ThemeColors& theme, std::function<void()> clear) {
    QWidget* chip = roundedPanel(theme.appBarColor, kChipRadius);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 4, 2);
    row->setSpacing(4);
    auto* label = new QLabel(name);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    row->addWidget(label);
    row->addWidget(new LineIconButton(LineGlyph::clear, kClearColour, 14, std::move(clear)));
    return chip;
}

// A row may go while its own button's click is being handled: it leaves at once, is deleted later.
void dropLater(QWidget* row) {
    if (!row) return;
    // Leaving its parent hides the row and takes it out of the list's children, so resizeEvent()
    // no longer finds it while it waits to be deleted.
    row->setParent(nullptr);
    row->deleteLater();
}

} // namespace

// The actions backed by the desktop. The file dialog blocks until it is closed and returns an
// empty list when cancelled, which the attach button takes as nothing picked.
TicketConversationPage::Actions TicketConversationPage::systemActions(std::function<void()> back) {
    return {std::move(back), [](QWidget* parent) { return QFileDialog::getOpenFileNames(parent); },
            [](const QUrl& link) { return QDesktopServices::openUrl(link); }};
}

// Builds all the widgets once; later changes only update them. The controller is held by reference
// and must outlive the page. Its signals are connected after the widgets exist, because redraw()
// touches nearly all of them.
TicketConversationPage::TicketConversationPage(TicketConversationPageController& controller,
                                               const AppLocalizations& texts,
                                               const ThemeColors& theme, Actions actions,
                                               QWidget* parent)
    : QWidget(parent), controller_(controller), texts_(texts), theme_(theme),
      actions_(std::move(actions)) {
    // The rule is tied to the object name so that child widgets do not take this background too. A
    // QWidget subclass paints a style sheet background only with WA_StyledBackground set.
    setObjectName(QStringLiteral("ticketConversationPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ticketConversationPage { background: %1; }")
                      .arg(cssColor(theme.buildingBackground)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The app bar: back, the conversation's title and the refresh that turns once per press.
    auto* appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("ticketAppBar"));
    appBar->setAttribute(Qt::WA_StyledBackground);
    appBar->setStyleSheet(
        QStringLiteral("#ticketAppBar { background: %1; }").arg(cssColor(theme.appBarColor)));
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(6, 6, 6, 6);
    bar->addWidget(new LineIconButton(LineGlyph::back, theme.textColor, kBackSide, [this] {
        if (actions_.back) actions_.back();
    }));
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("ticketTitle"));
    QFont titleFont = title_->font();
    titleFont.setPointSize(kTitlePointSize);
    title_->setFont(titleFont);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    bar->addWidget(title_, 1);
    refresh_ = new LineIconButton(LineGlyph::refresh, theme.textColor,
                                  kTicketConversationPageRefreshSide, [this] {
                                      // Starting an animation that is already running does
                                      // nothing, so it is stopped first and each press begins a
                                      // full turn again.
                                      turn_->stop();
                                      turn_->start();
                                      controller_.getTicketConversations(1);
                                  });
    // Made after the button whose callback uses it, which is fine because that callback runs only
    // on a press.
    turn_ = new QVariantAnimation(this);
    turn_->setStartValue(0.0);
    turn_->setEndValue(1.0);
    turn_->setDuration(kTurnMs);
    connect(turn_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { refresh_->icon().setTurns(value.toDouble()); });
    bar->addWidget(refresh_);
    column->addWidget(appBar);

    auto* stackHolder = new QWidget;
    stack_ = new QStackedLayout(stackHolder);
    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new CircularProgress(kPageProgressSide, theme.textColor), 0,
                             Qt::AlignCenter);
    // The waiting view must stay at index 0 and the body at index 1: redraw() and
    // showsOnlyProgress() go by these numbers.
    stack_->addWidget(loading);

    body_ = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(4);
    smallProgress_ = new CircularProgress(kSmallProgressSide, theme.textColor);
    bodyColumn->addWidget(smallProgress_, 0, Qt::AlignHCenter);

    list_ = new QScrollArea;
    list_->setObjectName(QStringLiteral("ticketMessages"));
    // The inner widget follows the width of the view, so rows wrap instead of needing the sideways
    // bar, which is switched off below.
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    listInner_ = new QWidget;
    listInner_->setObjectName(QStringLiteral("ticketMessagesInner"));
    listInner_->setStyleSheet(QStringLiteral("#ticketMessagesInner { background: transparent; }"));
    listColumn_ = new QVBoxLayout(listInner_);
    listColumn_->setContentsMargins(4, 4, 4, 4);
    listColumn_->setSpacing(2);
    list_->setWidget(listInner_);
    // The two signals have separate jobs: a value change may be the reader scrolling, while a
    // range change means the rows or the view changed size and the position has to be restored.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TicketConversationPage::listScrolled);
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TicketConversationPage::listRangeChanged);
    bodyColumn->addWidget(list_, 1);

    files_ = new QScrollArea;
    files_->setObjectName(QStringLiteral("ticketPickedFiles"));
    files_->setWidgetResizable(true);
    files_->setFrameShape(QFrame::NoFrame);
    files_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    files_->setFixedHeight(44);
    filesInner_ = new QWidget;
    // The empty layout is made here because rebuildFiles() fetches it from the widget and fills
    // it.
    new QHBoxLayout(filesInner_);
    files_->setWidget(filesInner_);
    bodyColumn->addWidget(files_);

    // The input row: the reply, attach and send.
    auto* input = new QWidget;
    input->setObjectName(QStringLiteral("ticketInput"));
    input->setAttribute(Qt::WA_StyledBackground);
    input->setStyleSheet(
        QStringLiteral("#ticketInput { background: %1; }").arg(cssColor(theme.appBarColor)));
    auto* inputRow = new QHBoxLayout(input);
    inputRow->setContentsMargins(8, 6, 8, 6);
    draft_ = new QPlainTextEdit;
    draft_->setObjectName(QStringLiteral("ticketDraft"));
    draft_->setPlaceholderText(uiText(texts.ticketMessageHint()));
    draft_->setLayoutDirection(Qt::RightToLeft);
    draft_->setTabChangesFocus(true);
    draft_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    draft_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: %2; "
                                         "border-radius: 10px; padding: 2px 6px; }")
                              .arg(cssColor(theme.textColor), cssColor(theme.dialogBackground)));
    // The saved draft is put in before textChanged is connected, so restoring it is not reported
    // back to the controller as typing.
    draft_->setPlainText(QString::fromStdString(controller_.draft()));
    connect(draft_, &QPlainTextEdit::textChanged, this, [this] {
        controller_.setDraft(draft_->toPlainText().toStdString());
        fitDraftHeight();
    });
    inputRow->addWidget(draft_, 1);
    attach_ = new LineIconButton(LineGlyph::attach, theme.textColor,
                                 kTicketConversationPageButtonSide, [this] {
                                     // A missing callback and a cancelled dialog both leave the
                                     // picked files as they are.
                                     if (!actions_.pickFiles) return;
                                     const QStringList paths = actions_.pickFiles(this);
                                     if (!paths.isEmpty()) controller_.pickFiles(paths);
                                 });
    inputRow->addWidget(attach_, 0, Qt::AlignBottom);
    send_ = new LineIconButton(LineGlyph::send, theme.textColor, kTicketConversationPageButtonSide,
                               [this] { controller_.ticketAnswer(); });
    sendProgress_ = new CircularProgress(kSmallProgressSide, theme.textColor);
    // The progress ring sits in the button's own layout, so it takes the place of the glyph while
    // a reply is being sent.
    send_->layout()->addWidget(sendProgress_);
    inputRow->addWidget(send_, 0, Qt::AlignBottom);
    bodyColumn->addWidget(input);

    stack_->addWidget(body_);
    column->addWidget(stackHolder, 1);

    connect(&controller_, &TicketConversationPageController::changed, this,
            &TicketConversationPage::redraw);
    connect(&controller_, &TicketConversationPageController::pageAdded, this,
            &TicketConversationPage::pageAdded);
    connect(&controller_, &TicketConversationPageController::filesPicked, this, [this] {
        // Once the row has its new chips, it slides to its end.
        QTimer::singleShot(0, this, [this] {
            // The end of the row is read only now, from the event loop, because the bar's maximum
            // does not cover the new chips until they are laid out.
            QScrollBar* sideways = files_->horizontalScrollBar();
            // Without a start value the slide begins at the current position. It deletes itself
            // when it stops, and belongs to the scroll bar in case the page goes first.
            auto* slide = new QPropertyAnimation(sideways, "value", sideways);
            slide->setDuration(kFilesScrollMs);
            slide->setEndValue(sideways->maximum());
            slide->start(QAbstractAnimation::DeleteWhenStopped);
        });
    });
    fitDraftHeight();
    redraw();
}

QToolButton& TicketConversationPage::sendButton() const {
    return *send_;
}
QToolButton& TicketConversationPage::attachButton() const {
    return *attach_;
}
QToolButton& TicketConversationPage::refreshButton() const {
    return *refresh_;
}
QWidget& TicketConversationPage::filesRow() const {
    return *files_;
}

bool TicketConversationPage::showsOnlyProgress() const {
    return stack_->currentIndex() == 0;
}

// Four fifths of the page's width, rounded down: a page 501 wide gives 400.
int TicketConversationPage::bubbleWidth() const {
    return int(width() * kBubbleShare);
}

// Brings every widget in line with the controller. It may run on each change, since rows and chips
// are rebuilt only when their revision or count differs from what was last shown.
void TicketConversationPage::redraw() {
    // Only the first load hides the list: a page loading over it leaves it where it is read.
    const bool onlyProgress = controller_.firstLoad() ||
                              (controller_.conversationsLoading() && controller_.views().empty());
    stack_->setCurrentIndex(onlyProgress ? 0 : 1);
    refresh_->setVisible(!onlyProgress);
    const auto& building = controller_.building();
    title_->setText(onlyProgress || !building
                        ? QString()
                        : QString::fromStdString(texts_.ticketConversationOf(building->name)));
    const auto& ticket = controller_.ticket();
    // Also shown while there is no ticket yet, not only while one is loading.
    smallProgress_->setVisible(!ticket || ticket->isLoading);
    // The revision says whether the messages changed, which spares comparing them and keeps
    // unrelated changes from rebuilding the rows.
    if (shownRevision_ != controller_.viewsRevision()) rebuildList();
    if (shownFiles_ != controller_.pickedFiles().size()) rebuildFiles();
    const QString draft = QString::fromStdString(controller_.draft());
    // Setting the text moves the cursor to the start and fires textChanged, which comes back
    // through the controller. Writing only a differing text keeps the cursor in place while the
    // user types and ends that loop.
    if (draft_->toPlainText() != draft) draft_->setPlainText(draft);
    // While a reply is on its way the button is disabled, so a second click cannot send it again.
    send_->setEnabled(!controller_.sending());
    send_->icon().setVisible(!controller_.sending());
    sendProgress_->setVisible(controller_.sending());
}

// Replaces all rows with the controller's current views, then puts the reader back at the
// remembered distance from the bottom.
void TicketConversationPage::rebuildList() {
    // Noted before the work starts, so a redraw() that happens during it does not begin another
    // rebuild.
    shownRevision_ = controller_.viewsRevision();
    {
        // Emptying the list moves its scroll bar: that is no scrolling of the reader's.
        const QScopedValueRollback guard(adjusting_, true);
        // takeAt() hands over only the layout item, so the widget and the item are released
        // separately. The stretch has no widget, which dropLater() accepts.
        while (QLayoutItem* item = listColumn_->takeAt(0)) {
            dropLater(item->widget());
            delete item;
        }
        // Short lists sit at the bottom, as a chat does.
        listColumn_->addStretch(1);
        const auto& views = controller_.views();
        // Each bubble copies these callbacks. They reach the controller through the page, which
        // owns the bubbles.
        TicketBubble::Actions actions{
            [this](std::int64_t id, std::size_t index) { controller_.downloadFile(id, index); },
            [this](const QUrl& link) {
                if (actions_.openLink) actions_.openLink(link);
            }};
        if (views.empty())
            listColumn_->addWidget(emptyListHint(uiText(texts_.noTicketMessagesYet()), theme_));
        // The views are stored newest first and walked backwards, so the oldest lands on top:
        // message 2, message 1, badge is shown as badge, message 1, message 2.
        for (auto item = views.rbegin(); item != views.rend(); ++item) {
            if (item->kind == TicketViewItem::Kind::dateBadge)
                listColumn_->addWidget(new TicketDateBadge(item->label, texts_, theme_));
            else
                listColumn_->addWidget(new TicketBubble(*item, theme_, bubbleWidth(), actions));
        }
    }
    // Done once at once and again from the event loop, because the bar's maximum is only right
    // after the new rows have been laid out.
    keepAnchor();
    // Once the new rows are laid out.
    QTimer::singleShot(0, this, [this] {
        keepAnchor();
        checkFill();
    });
}

// Restores the distance from the bottom. With 120 remembered and a maximum of 1000 the bar goes to
// 880; when an older page raises the maximum to 1600 it goes to 1480, and the same rows stay in
// view. A distance larger than the range ends at the top, since the bar limits its value.
void TicketConversationPage::keepAnchor() {
    // Marks the move as the page's own, so listScrolled() neither records it nor loads a page. The
    // guard restores the earlier value, so nested use is possible.
    const QScopedValueRollback guard(adjusting_, true);
    QScrollBar* bar = list_->verticalScrollBar();
    bar->setValue(bar->maximum() - fromBottom_);
}

void TicketConversationPage::listRangeChanged(int, int) {
    // Rows added above or below keep what is read where it is: the distance from the bottom.
    keepAnchor();
    // Does nothing unless a page has been added since the last check, so resizing the window alone
    // requests no pages.
    checkFill();
}

void TicketConversationPage::listScrolled(int value) {
    // Moves made by the page itself must not overwrite the remembered distance.
    if (adjusting_) return;
    QScrollBar* bar = list_->verticalScrollBar();
    // At value 880 of 1000 this remembers 120. Reaching the minimum also asks for an older page,
    // but only if the list can scroll at all; a list that fits the view is left to checkFill().
    fromBottom_ = bar->maximum() - value;
    // The top is the oldest end.
    if (value == bar->minimum() && bar->minimum() != bar->maximum()) controller_.loadOlderPage();
}

void TicketConversationPage::pageAdded(bool morePages) {
    // Remembers whether older pages remain, so a short list stops asking once the conversation is
    // exhausted.
    fillWanted_ = morePages;
    // Checked from the event loop, so that a request for the next page is not made from inside the
    // controller's own signal.
    QTimer::singleShot(0, this, [this] { checkFill(); });
}

void TicketConversationPage::checkFill() {
    if (!fillWanted_) return;
    // Cleared before anything is requested: several paths lead here, and together they may ask for
    // only one page per added page. The page that arrives sets it again, which repeats the filling
    // until the view is full.
    fillWanted_ = false;
    // A list shorter than the window fills it with older pages. Its rows are measured rather
    // than the scroll bar read, which follows only once the layout has run.
    QLayout* column = listInner_->layout();
    // Bubbles and labels may change height with width, so the rows are measured at the width the
    // view gives them.
    const int width = list_->viewport()->width();
    const int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                   : column->totalSizeHint().height();
    // With a view 600 high, rows of 450 ask for another page and rows of 900 do not. Exactly 600
    // asks too, since such a list cannot be scrolled to its top.
    if (needed <= list_->viewport()->height()) controller_.loadOlderPage();
}

// Makes a new chip for every picked file. Pressing a chip's button can lead back here while its
// click is still being handled, which is why old chips go through dropLater().
void TicketConversationPage::rebuildFiles() {
    const auto& picked = controller_.pickedFiles();
    shownFiles_ = picked.size();
    QLayout* row = filesInner_->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        dropLater(item->widget());
        delete item;
    }
    row->setContentsMargins(6, 4, 6, 4);
    // Each chip holds its file's index. Removing one file changes the count, so redraw() rebuilds
    // the whole row and the later chips get their new indices.
    for (std::size_t i = 0; i < picked.size(); ++i)
        row->addWidget(
            fileChip(picked[i].name, theme_, [this, i] { controller_.removePickedFile(i); }));
    // The cast relies on the QHBoxLayout made in the constructor. The stretch takes the spare
    // width, so the chips keep together at the start of the row.
    static_cast<QHBoxLayout*>(row)->addStretch(1);
    files_->setVisible(!picked.empty());
}

void TicketConversationPage::fitDraftHeight() {
    const int lines = std::clamp(int(draft_->document()->lineCount()), 1, kMaxDraftLines);
    const int lineHeight = draft_->fontMetrics().lineSpacing();
    draft_->setFixedHeight(lines * lineHeight + 16);
}

void TicketConversationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Bubbles keep the width limit they were built with, so each is fitted again to the new page
    // width. Changed heights then reach listRangeChanged(), which restores the reading position.
    for (TicketBubble* bubble : listInner_->findChildren<TicketBubble*>())
        bubble->setMaxBubbleWidth(bubbleWidth());
}

} // namespace halvoro

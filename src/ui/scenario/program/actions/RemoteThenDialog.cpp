/*
 * Lets a program action choose one key of a remote to press. Two pages share the dialog, a grid of
 * remotes and the keys of the remote in shown_, and showRemote moves between them, with null
 * meaning the grid. A key press goes through chooseAt, which finds the key by its position, to
 * choose, which stores it in the record. redraw then sets the title, footer, bin and Done from
 * shown_ and the record. Going back to the grid leaves the stored command alone; the bin removes
 * it and another key replaces it.
 */
#include "ui/scenario/program/actions/RemoteThenDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/program/actions/ThenRemote.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/URRemoteView.h"
#include "ui/remote/layouts/KeyGroupView.h"
#include "ui/remote/layouts/RemoteRowLine.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/actions/ContactControls.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kRemoteGap = 10;

QToolButton* remoteBackButton(const ThemeColors& theme, Language language) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(backToolIcon(theme.textColor, 26, LocaleController::layoutDirection(language)));
    button->setIconSize(QSize(26, 26));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The two buttons go into the options of the base class and are also kept as members, so they have
// to exist before the base is built; this constructor makes them and delegates. The bin starts
// with an empty action because its real one needs the dialog and is connected in the other
// constructor.
RemoteThenDialog::RemoteThenDialog(ThenRemote& then, const Parts& parts)
    : RemoteThenDialog(then, parts, remoteBackButton(parts.context.theme, parts.context.language),
                       halvoro::binButton(parts.context.theme, {})) {}

RemoteThenDialog::RemoteThenDialog(ThenRemote& then, const Parts& parts, QToolButton* back,
                                   QToolButton* bin)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = QString(), .leftBar = {bin}, .rightBar = {back}}),
      record_(then), back_(back), bin_(bin), footer_(new QLabel), pages_(new QStackedLayout),
      grid_(new QGridLayout), gridPage_(new QWidget), keyPage_(new QWidget) {
    connect(back_, &QToolButton::clicked, this, [this] { showRemote(nullptr); });
    connect(bin_, &QToolButton::clicked, this, [this] {
        // doneShown and redraw judge by the command alone, so resetting it is enough to hide the
        // bin, the footer and Done.
        record_.command.reset();
        redraw();
    });
    // Air conditioner remotes and those whose item is not found as a universal remote in the
    // building are not offered.
    for (const auto& remote : parts.building->remotes.remoteList())
        if (remote && !remote->ac && findUniversalRemote(*parts.building, remote->itemId))
            offered_.push_back(remote);
    gridPage_->setLayout(grid_);
    // Resizes of the content area reach eventFilter this way and choose the number of columns.
    content()->installEventFilter(this);
    grid_->setContentsMargins(kRemoteGap, kRemoteGap, kRemoteGap, kRemoteGap);
    grid_->setSpacing(kRemoteGap);
    grid_->setAlignment(Qt::AlignTop);
    for (const auto& remote : offered_) {
        auto* tile = new QPushButton;
        parts.context.theme.simpleButtonStyle.applyTo(*tile);
        auto* inside = new QVBoxLayout(tile);
        // The remote's own tile: a tap chooses it here, a long press still offers its actions.
        const auto choose = [this, remote] { showRemote(remote); };
        // Without the window's services the view is built bare, and only the tile's own click
        // carries `choose`.
        inside->addWidget(parts.context.items
                              ? new URRemoteView(remote, parts.building,
                                                 remoteScreensOf(*parts.context.items),
                                                 {.onPressed = choose})
                              : new URRemoteView(remote));
        tile->installEventFilter(this);
        connect(tile, &QPushButton::clicked, this, choose);
        tiles_.push_back(tile);
    }
    // The order matters: showRemote addresses the grid as page 0 and the keys as page 1.
    pages_->addWidget(clearScrollArea(gridPage_));
    pages_->addWidget(clearScrollArea(keyPage_));
    footer_->setAlignment(Qt::AlignCenter);
    footer_->setWordWrap(true);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, kRemoteGap);
    column->addLayout(pages_, 1);
    column->addWidget(footer_);
    placeTiles();
    // A stored action opens on its remote while the building still has it.
    const auto own = std::find_if(offered_.begin(), offered_.end(), [this](const auto& remote) {
        return !record_.remoteId.empty() && remote->id == record_.remoteId;
    });
    // The full list is searched as well, so a stored action still opens on a remote that is in the
    // building but not offered in the grid. It is held in a local so that begin, end and the
    // result belong to the same list.
    const auto listed = parts.building->remotes.remoteList();
    const auto anyOwn = std::find_if(listed.begin(), listed.end(), [this](const auto& remote) {
        return remote && !record_.remoteId.empty() && remote->id == record_.remoteId;
    });
    // This also does the first redraw, so it has to come after the pages, the footer and the tiles
    // are in place. With no stored remote found the dialog starts on the grid.
    showRemote(own != offered_.end() ? *own : anyOwn != listed.end() ? *anyOwn : nullptr);
}

QSizeF RemoteThenDialog::dialogSize(QSizeF window) const {
    // A window of 500 by 900 gives 450 by 600, as 0.9 of the height would be 810.
    return {std::min(0.9 * window.width(), 600.0), std::min(0.9 * window.height(), 600.0)};
}

bool RemoteThenDialog::doneShown() const {
    return record_.command.has_value();
}

bool RemoteThenDialog::eventFilter(QObject* watched, QEvent* event) {
    // The grid's width is what the scroll area leaves it.
    if (event->type() == QEvent::Resize) {
        if (watched == content()) placeTiles();
        // Square cells: as high as the grid makes them wide.
        if (auto* tile = qobject_cast<QPushButton*>(watched);
            tile && tile->height() != tile->width()) {
            // Setting the height causes another resize event. A tile 140 wide and 60 high becomes
            // 140 high, and the next event finds both equal and stops there.
            tile->setFixedHeight(tile->width());
            // The remote's tile inside would keep the height of the resize being handled.
            if (QLayout* inside = tile->layout()) inside->invalidate();
        }
    }
    // Nothing is swallowed here: the base class sees every event, handled above or not.
    return ThenDialog::eventFilter(watched, event);
}

void RemoteThenDialog::placeTiles() {
    // A content width of 450 gives four columns, 449 gives two.
    const int columns = content()->width() >= 450 ? 4 : 2;
    // Resizes come in quick succession, and the tiles need moving only when the number of columns
    // changes.
    if (columns == columns_) return;
    columns_ = columns;
    // removeWidget takes a tile out of the grid but does not delete it, so the same tiles can be
    // placed again.
    for (QPushButton* tile : tiles_)
        grid_->removeWidget(tile);
    // Tile 5 lands in row 1, column 1 with four columns, and in row 2, column 1 with two.
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        grid_->addWidget(tiles_[i], int(i) / columns, int(i) % columns);
    // All four columns are set each time, so that after a change from four to two the last two
    // give up their stretch and leave the width to the others.
    for (int column = 0; column < 4; ++column)
        grid_->setColumnStretch(column, column < columns ? 1 : 0);
}

void RemoteThenDialog::showRemote(std::shared_ptr<URRemote> remote) {
    shown_ = std::move(remote);
    // keys_ holds plain pointers to buttons that are deleted below, so it is emptied first.
    keys_.clear();
    // A widget takes a new layout only once the old one is gone. Deleting a layout leaves its
    // widgets alive, so they are deleted separately.
    delete keyPage_->layout();
    // Only direct children are listed, because each takes its own children with it; a deep list
    // would hold pointers already deleted by the time the loop reached them.
    for (QWidget* old : keyPage_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete old;
    if (shown_) {
        auto* rows = new QVBoxLayout(keyPage_);
        rows->setContentsMargins(kRemoteGap, kRemoteGap, kRemoteGap, kRemoteGap);
        rows->setSpacing(kRemoteGap);
        const ThemeColors& theme = context().theme;
        const Language language = context().language;
        for (std::size_t rowIndex = 0; rowIndex < shown_->rows.size(); ++rowIndex) {
            const URRow& row = shown_->rows[rowIndex];
            // This callback captures locals by reference and is good only while they exist. The
            // key handler inside it runs much later, so it copies the two indexes.
            rows->addWidget(remoteRowLine(row, [&, rowIndex](const URLayout& group) {
                // The index comes from the distance to the first element, so `group` must be the
                // element in row.layouts and not a copy; the third group gives 2.
                const auto groupIndex = static_cast<std::size_t>(&group - row.layouts.data());
                QWidget* view = keyGroupView(
                    group, theme, language,
                    [this, rowIndex, groupIndex](std::size_t position, bool longPress) {
                        chooseAt(rowIndex, groupIndex, position, longPress);
                    });
                std::vector<QAbstractButton*> buttons;
                // Buttons without the keyPosition property are not keys and are left out.
                for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
                    if (button->property("keyPosition").isValid()) buttons.push_back(button);
                // findChildren follows the widget tree, not the key positions. Sorting each group
                // makes keys_ run by row, then group, then position.
                std::sort(buttons.begin(), buttons.end(), [](const auto* a, const auto* b) {
                    return a->property("keyPosition").toInt() < b->property("keyPosition").toInt();
                });
                keys_.insert(keys_.end(), buttons.begin(), buttons.end());
                return view;
            }));
        }
        rows->addStretch(1);
    }
    pages_->setCurrentIndex(shown_ ? 1 : 0);
    redraw();
}

// The indexes date from when the buttons were built. If the remote has since lost rows, groups or
// keys, the press falls outside the bounds and does nothing.
void RemoteThenDialog::chooseAt(std::size_t row, std::size_t group, std::size_t position,
                                bool longPress) {
    // The key is read at the press, from the remote as it is then.
    if (!shown_ || row >= shown_->rows.size() || group >= shown_->rows[row].layouts.size()) return;
    const std::vector<URKey>& keys = shown_->rows[row].layouts[group].keys;
    if (position < keys.size()) choose(keys[position], longPress);
}

void RemoteThenDialog::choose(const URKey& key, bool longPress) {
    if (!shown_) return;
    // A key without data only brings up the warning: the record is not touched, so an earlier
    // choice stays.
    if (key.data.empty()) {
        const Language language = context().language;
        DialogRoute::open(this, new DetailsDialog(textIn(language, "هشدار", "Warning", "تحذير"),
                                                  QString::fromUtf8("دکمه انتخاب شده کد ندارد"), {},
                                                  AppLocalizations(language), context().theme));
        return;
    }
    // chooseKey has to leave the command set, because it is dereferenced just below. A remote
    // shown though it was not offered may have no universal remote item; the key is then stored
    // and nothing is queued.
    record_.chooseKey(*shown_, key, longPress);
    // The board may ask the remote for the code of a command it lacks.
    if (auto remote = findUniversalRemote(*building(), shown_->itemId))
        remote->addToQueue(*record_.command->command);
    redraw();
}

void RemoteThenDialog::redraw() {
    const Language language = context().language;
    // The title follows the page: the remote's name above its keys, the general title above the
    // grid.
    header()->title()->setText(shown_ ? QString::fromStdString(shown_->name)
                                      : textIn(language, "اجرای کد ریموت", "Remote code execution",
                                               "تنفيذ رمز جهاز التحكم"));
    back_->setVisible(shown_ != nullptr);
    const bool chosen = record_.command.has_value();
    bin_->setVisible(chosen);
    refreshDone();
    footer_->setVisible(chosen);
    // With no command chosen the footer is hidden, so its text is not worked out.
    if (!chosen) return;
    // The key's kind is named in Latin letters: set apart, it neither turns a right-to-left line
    // around nor is moved by it, and stands first.
    const QString line =
        inOwnDirection(QString::fromStdString(record_.remoteButtonName)) + QStringLiteral(" ") +
        (record_.longPress() ? textIn(language, "در حالت فشار طولانی انتخاب شد",
                                      "selected in long press mode", "تم اختياره بالضغط الطويل")
                             : textIn(language, "در حالت فشار کوتاه انتخاب شد",
                                      "selected in short press mode", "تم اختياره بالضغط القصير"));
    footer_->setText(line);
}

HALVORO_THEN_DIALOG(ThenRemote, RemoteThenDialog);

} // namespace halvoro

#include "ui/guests/GuestManagerDialog.h"

#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "core/services/session/UsersService.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/guests/GuestQrCodeDialog.h"
#include "ui/guests/GuestSettingsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

constexpr int kGuestPersonSize = 64;
constexpr int kGuestButtonSize = 24;

} // namespace

GuestView::GuestView(std::shared_ptr<Building> building, std::shared_ptr<Json> guest,
                     GuestScreensParts parts, const GuestTileLook& look,
                     std::function<void()> reload, QWidget* parent)
    : QWidget(parent), building_(std::move(building)), guest_(std::move(guest)),
      parts_(std::move(parts)), reload_(std::move(reload)) {
    auto* tile = new QPushButton;
    tile->setObjectName(QStringLiteral("guestTile"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumSize(120, 120);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tile_ = tile;
    connect(tile, &QPushButton::clicked, this,
            [this] { GuestQrCodeDialog::open(this, building_, guest_, parts_); });
    auto* inside = new QVBoxLayout(tile);
    inside->addWidget(new SymbolView(Symbol::Person, look.person, kGuestPersonSize), 1,
                      Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    // The list's sheet makes the buttons flat: a sheet of each button's own is parsed per tile.
    delete_ =
        sheetlessSymbolButton(look.remove, kGuestButtonSize, [this] { showDeleteUserDialog(); });
    row->addWidget(delete_);
    row->addWidget(new FittedLabel(QString::fromStdString(json::text(*guest_, "name")), 16,
                                   parts_.theme.textColor),
                   1);
    settings_ = sheetlessSymbolButton(look.settings, kGuestButtonSize, [this] {
        GuestSettingsDialog::open(this, building_, guest_, parts_, reload_);
    });
    row->addWidget(settings_);
    inside->addLayout(row);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tile);
}

void GuestView::showDeleteUserDialog() {
    const Language language = parts_.language;
    DialogRoute::open(this, new ConfirmationDialog(
                                textIn(language, "آیا از حذف کاربر مطمئن هستید؟",
                                       "Are you sure you want to delete the user?",
                                       "هل أنت متأكد أنك تريد حذف المستخدم؟"),
                                [self = QPointer<GuestView>(this)](bool yes) {
                                    if (!yes || !self) return;
                                    self->parts_.users.removeUser(
                                        self->building_->id, json::integer(*self->guest_, "id"),
                                        [self](std::optional<std::string> result) {
                                            if (!self || result != "ok") return;
                                            if (self->parts_.holdPage) self->parts_.holdPage();
                                            if (self->reload_) self->reload_();
                                        });
                                },
                                AppLocalizations(language), parts_.theme));
}

GuestManagerDialog::GuestManagerDialog(std::shared_ptr<Building> building, GuestScreensParts parts)
    : building_(std::move(building)), parts_(std::move(parts)),
      // Drawn once for the whole list: a short list opens as quickly as plain labels do.
      look_{.person = symbolIcon(Symbol::Person, parts_.theme.textColor, kGuestPersonSize),
            .remove = symbolIcon(Symbol::Delete, parts_.theme.textColor, kGuestButtonSize),
            .settings = symbolIcon(Symbol::Tune, parts_.theme.textColor, kGuestButtonSize)},
      grid_(new QGridLayout) {
    add_ = symbolButton(Symbol::Add, parts_.theme.textColor, 30, [this] { addGuest(); });
    auto* list = new QWidget;
    // One sheet for every tile and its buttons: a sheet of each one's own would be parsed once
    // per guest.
    list->setStyleSheet(
        QStringLiteral("#guestTile { border: 1px solid %1; border-radius: 12px; background: "
                       "transparent; } #guestTile QToolButton %2")
            .arg(parts_.theme.outline.name(), QLatin1String(kFlatSymbolButtonRule)));
    auto* outer = new QVBoxLayout(list);
    outer->addLayout(grid_);
    outer->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = clearScrollArea(list);
    layout->addWidget(scroll_);
    QScrollBar* bar = scroll_->verticalScrollBar();
    const auto nearEnd = [this, bar] {
        if (bar->value() >= bar->maximum() - bar->pageStep()) addTiles();
    };
    connect(bar, &QScrollBar::valueChanged, this, nearEnd);
    connect(bar, &QScrollBar::rangeChanged, this, nearEnd);
    getGuests();
}

GuestManagerDialog* GuestManagerDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                             GuestScreensParts parts) {
    const ThemeColors& theme = parts.theme;
    const QString title = uiText(AppLocalizations(parts.language).guest());
    auto* dialog = new GuestManagerDialog(std::move(building), std::move(parts));
    const QSizeF side =
        dialogSize(from && from->window() ? QSizeF(from->window()->size()) : QSizeF(400, 600));
    DialogRoute::open(from, new BaseDialogStructure(dialog,
                                                    {.title = title,
                                                     .leftBar = {dialog->add_},
                                                     .portraitSize = side,
                                                     .landscapeSize = side},
                                                    theme));
    return dialog;
}

QSizeF GuestManagerDialog::dialogSize(QSizeF window) {
    return {std::min<qreal>(window.width(), 400), std::min<qreal>(window.height(), 600)};
}

void GuestManagerDialog::getGuests() {
    parts_.service.guests(*building_,
                          [self = QPointer<GuestManagerDialog>(this)](std::optional<Json> list) {
                              if (!self || !list) return;
                              self->guests_.clear();
                              for (Json& guest : *list)
                                  self->guests_.push_back(std::make_shared<Json>(std::move(guest)));
                              self->usersView();
                          });
}

void GuestManagerDialog::usersView() {
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    tiles_.clear();
    addTiles();
    Q_EMIT redrawn();
}

void GuestManagerDialog::addTiles() {
    const std::size_t end = std::min(guests_.size(), tiles_.size() + kTilesAtOnce);
    for (std::size_t i = tiles_.size(); i < end; ++i) {
        auto* tile = new GuestView(building_, guests_[i], parts_, look_, [this] { getGuests(); });
        grid_->addWidget(tile, int(i / 2), int(i % 2));
        tiles_.push_back(tile);
    }
}

void GuestManagerDialog::addGuest() {
    if (!parts_.openCreateGuest) return;
    parts_.openCreateGuest(this, building_, [self = QPointer<GuestManagerDialog>(this)] {
        if (!self) return;
        if (self->parts_.holdPage) self->parts_.holdPage();
        self->getGuests();
    });
}

} // namespace halvoro

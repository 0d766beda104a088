#pragma once

#include "core/support/Json.h"
#include "ui/guests/GuestScreens.h"

#include <QIcon>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QScrollArea;

namespace halvoro {

// What every guest's tile shows alike, drawn once for the whole list.
struct GuestTileLook {
    QIcon person;
    QIcon remove;
    QIcon settings;
};

// One guest's tile: the user picture over a row of a delete button, the name and a settings
// button. A tap on the tile opens the guest's QR code.
class GuestView : public QWidget {
    Q_OBJECT
public:
    GuestView(std::shared_ptr<Building> building, std::shared_ptr<Json> guest,
              GuestScreensParts parts, const GuestTileLook& look, std::function<void()> reload,
              QWidget* parent = nullptr);

    QAbstractButton* tileButton() const { return tile_; }
    QAbstractButton* deleteButton() const { return delete_; }
    QAbstractButton* settingsButton() const { return settings_; }
    // Asks whether to delete the guest and deletes it on "Ok".
    void showDeleteUserDialog();

private:
    std::shared_ptr<Building> building_;
    std::shared_ptr<Json> guest_;
    GuestScreensParts parts_;
    std::function<void()> reload_;
    QAbstractButton* tile_;
    QAbstractButton* delete_;
    QAbstractButton* settings_;
};

// The guests of a building as a grid of two columns of tiles, with an add button in the header.
// It loads the list when it opens and after a guest is added, deleted or saved.
class GuestManagerDialog : public QWidget {
    Q_OBJECT
public:
    GuestManagerDialog(std::shared_ptr<Building> building, GuestScreensParts parts);

    static GuestManagerDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                    GuestScreensParts parts);
    // The screen's size with the width capped at 400 and the height at 600.
    static QSizeF dialogSize(QSizeF window);

    // Tiles are made this many at a time: the first screenfuls at once, more as the list is
    // scrolled near its end, so a long list shows as soon as a short one does.
    static constexpr std::size_t kTilesAtOnce = 24;

    void getGuests();
    const std::vector<std::shared_ptr<Json>>& guests() const { return guests_; }
    // The tiles made so far, in list order.
    const std::vector<GuestView*>& tiles() const { return tiles_; }
    QAbstractButton* addButton() const { return add_; }

Q_SIGNALS:
    void redrawn();

private:
    void usersView();
    void addTiles();
    void addGuest();

    std::shared_ptr<Building> building_;
    GuestScreensParts parts_;
    GuestTileLook look_;
    std::vector<std::shared_ptr<Json>> guests_;
    std::vector<GuestView*> tiles_;
    QGridLayout* grid_;
    QScrollArea* scroll_ = nullptr;
    QAbstractButton* add_;
};

} // namespace halvoro

#pragma once

#include "core/support/Json.h"
#include "ui/guests/GuestScreens.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QScrollArea;

namespace halvoro {

// What every guest's tile shows alike, drawn once for the whole list.
struct GuestTileLook {
    QIcon person;
    QIcon remove;
    QIcon settings;
    // A resting tile's rounded outline by size, drawn once for all the list's tiles, which share
    // one or two sizes: stroking it anew took half of a tile's first paint.
    std::shared_ptr<std::vector<QPixmap>> frames = std::make_shared<std::vector<QPixmap>>();
};

// One guest's tile, drawn as one widget: the user picture over a row of a delete button, the
// name and a settings button. A tap on the tile opens the guest's QR code; a tap on the delete or
// settings button runs that button instead. Tab goes through the tile and its two buttons in
// turn, and Space or Enter presses the one that has the focus.
class GuestView : public QAbstractButton {
    Q_OBJECT
public:
    enum class Part { Tile, Delete, Settings };

    GuestView(std::shared_ptr<Building> building, std::shared_ptr<Json> guest,
              GuestScreensParts parts, const GuestTileLook& look, std::function<void()> reload,
              QWidget* parent = nullptr);

    // Where `part` is drawn and takes a press, mirrored in a right-to-left language; the whole
    // tile for the tile itself.
    QRect partArea(Part part) const;
    // The part Space or Enter presses.
    Part focusedPart() const { return focused_; }
    // Asks whether to delete the guest and deletes it on "Ok".
    void showDeleteUserDialog();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Part partAt(const QPoint& position) const;
    void run(Part part);
    // The resting outline of a tile of this size, from the look's frames or drawn there now.
    const QPixmap& restingFrame(const QRectF& box) const;

    std::shared_ptr<Building> building_;
    std::shared_ptr<Json> guest_;
    GuestScreensParts parts_;
    GuestTileLook look_;
    std::function<void()> reload_;
    // The part a press began on: the one a release over it runs.
    Part pressed_ = Part::Tile;
    Part focused_ = Part::Tile;
    std::optional<Part> hovered_;
    // The focus came from the keyboard, so the focused part is marked.
    bool keyboardFocus_ = false;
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

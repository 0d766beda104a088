#pragma once

#include "ui/scenario/program/ThenDialog.h"

#include <cstddef>
#include <memory>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace halvoro {

class ThenRemote;
class URRemote;
struct URKey;

// Chooses the remote key an action sends: a grid of the building's remotes (not an
// air-conditioner's, nor one whose universal remote has left the building), then the keys of the
// one tapped, its rows drawn as on its control screen; a tap picks a key for a short press, a held
// press for a long one, the key read from the remote at the press. The
// key's telegram goes into the action, and to the remote's queue for the board's code requests;
// nothing is sent. A key without a learned code is refused with a warning. Done and the bin show
// while the action has a key; the bin clears the key and keeps the remote's and key's names.
class RemoteThenDialog : public ThenDialog {
    Q_OBJECT
public:
    RemoteThenDialog(ThenRemote& then, const Parts& parts);
    // min(0.9 W, 600) by min(0.9 H, 600).
    QSizeF dialogSize(QSizeF window) const override;

    // The remote whose keys show; null on the grid.
    const std::shared_ptr<URRemote>& shown() const { return shown_; }
    // One tile per remote offered, in list order.
    const std::vector<QPushButton*>& tiles() const { return tiles_; }
    // The key buttons of the shown remote, row by row, group by group and by key position.
    const std::vector<QAbstractButton*>& keys() const { return keys_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* binButton() const { return bin_; }
    QLabel* footer() const { return footer_; }

protected:
    bool doneShown() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RemoteThenDialog(ThenRemote& then, const Parts& parts, QToolButton* back, QToolButton* bin);
    void showRemote(std::shared_ptr<URRemote> remote);
    void chooseAt(std::size_t row, std::size_t group, std::size_t position, bool longPress);
    void choose(const URKey& key, bool longPress);
    void placeTiles();
    void redraw();

    ThenRemote& record_;
    std::vector<std::shared_ptr<URRemote>> offered_;
    std::shared_ptr<URRemote> shown_;
    std::vector<QPushButton*> tiles_;
    std::vector<QAbstractButton*> keys_;
    QToolButton* back_;
    QToolButton* bin_;
    QLabel* footer_;
    QStackedLayout* pages_;
    QGridLayout* grid_;
    QWidget* gridPage_;
    QWidget* keyPage_;
    int columns_ = 0;
};

} // namespace halvoro

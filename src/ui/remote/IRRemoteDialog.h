#pragma once

#include "core/model/remote/URRow.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <cstddef>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace halvoro {

class Building;
class URRemote;
class UniversalRemote;

// The control screen of a remote: its rows of keys, each row laid out on 12 shares. A key with a
// code sends it through the remote's universal remote item (the one the building has at the
// moment of the press); a key without one is learned instead. A remote whose item the building
// lacks at opening gets the choice of a device instead of its keys. It redraws after every reply
// of the item's board.
class IRRemoteDialog : public DialogForm {
    Q_OBJECT
public:
    IRRemoteDialog(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                   std::shared_ptr<URRemote> remote, QWidget* parent = nullptr);

    // The remote's name.
    QString title() const override;
    // min(W, 300) wide; min(H, 300) high with at most one row, else min(H, 700).
    QSizeF dialogSize(const QSizeF& window) const override;
    // The send status (with an item), the remote's picture, a gap.
    QList<QWidget*> leftBar() override;

    // The remote's item was found when the screen opened; never worked out again.
    bool hasDevice() const { return hasDevice_; }
    // The key buttons shown, row by row.
    QList<QAbstractButton*> keyButtons() const;
    // The device choice of a remote without item; null otherwise.
    QAbstractButton* deviceButton() const { return deviceButton_; }
    // The send status the bar shows (the item's `SendStatus`); idle without item.
    std::int64_t shownSendStatus() const;

private:
    // Draws the rows anew when the remote's rows changed since they were drawn, else repaints:
    // a key held down keeps its button through a board's reply.
    void refresh();
    void drawRows();
    void press(std::size_t row, std::size_t group, std::size_t position, bool longPress);
    void chooseDevice();
    void takeDevice(const std::shared_ptr<UniversalRemote>& item);
    QWidget* notConnectedContent();

    RemoteScreens screens_;
    // Held weakly: a synchronisation may replace the building while the screen is open.
    std::weak_ptr<Building> building_;
    std::shared_ptr<URRemote> remote_;
    std::weak_ptr<UniversalRemote> item_;
    bool hasDevice_;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowLines_ = nullptr;
    std::vector<URRow> drawnRows_;
    QAbstractButton* deviceButton_ = nullptr;
    QWidget* sendStatus_ = nullptr;
};

} // namespace halvoro

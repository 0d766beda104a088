#pragma once

#include "core/model/remote/URLayouts.h"
#include "core/support/Json.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

#include <memory>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace halvoro {

class Building;
class UniversalRemote;
class URRemote;
struct URLayout;
struct URRow;

// Where a user builds a remote: its name, icon and region and its rows of key groups, each key
// learned from a physical remote by pressing it here. Every change is made on the remote itself
// at once; the tick stores it in the building's list and closes the editor, and while that store
// fails the editor stays open with the user's changes and says so. A remote of a brand of the IR
// database gets the brand's codes in every key added that has a button of its name, and, when it
// has no rows, a power row and a row of volume, navigator and page keys.
class URRemoteEditDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    URRemoteEditDialog(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                       std::shared_ptr<UniversalRemote> item, std::shared_ptr<URRemote> remote);
    ~URRemoteEditDialog() override;

    // The smaller of 90 % of the window's width and 450 by the smaller of 90 % of its height and
    // 700, in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    // Appends `layout` to `row`, each of its keys first given the code of the first of
    // `brandButtons` whose "name" is one of the key's tags. A button whose "data" does not read as
    // integers separated by commas leaves its key as it was.
    static void addLayout(URRow& row, URLayout layout, const std::vector<Json>& brandButtons);

    // The controls of one row's card.
    struct RowControls {
        QWidget* card;
        QAbstractButton* add;
        QAbstractButton* settings;
        QAbstractButton* remove;
    };

    bool loading() const { return loading_; }
    const std::vector<Json>& brandButtons() const { return brandButtons_; }
    QAbstractButton* doneButton() const { return done_; }
    // Null while the brand's buttons load, as every control of the body.
    QAbstractButton* iconButton() const { return icon_; }
    QAbstractButton* nameButton() const { return name_; }
    QAbstractButton* regionButton() const { return region_; }
    QAbstractButton* addRowButton() const { return addRow_; }
    const std::vector<RowControls>& rows() const { return rows_; }

private:
    URRemoteEditDialog(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                       std::shared_ptr<UniversalRemote> item, std::shared_ptr<URRemote> remote,
                       QAbstractButton* done);

    void redraw();
    QWidget* body();
    QWidget* rowCard(std::size_t rowIndex);
    void getButtons();
    void initializeLayout();
    // A new group of `kind` whose id no group of the remote has: groups made within the same
    // second would share one, so each is dated a second after the last date taken.
    URLayout newLayout(URLayouts kind) const;
    void addToRow(std::size_t rowIndex, URLayouts kind);
    void pressKey(std::size_t rowIndex, std::size_t layoutIndex, std::size_t position);
    void chooseRegion();
    void rename();
    void chooseIcon();
    void done();
    void save();
    bool mayChange() const;

    RemoteScreens screens_;
    // Held weakly: a synchronisation may drop the building while the editor is open.
    std::weak_ptr<Building> building_;
    std::shared_ptr<UniversalRemote> item_;
    std::shared_ptr<URRemote> remote_;
    bool loading_ = false;
    bool saving_ = false;
    std::vector<Json> brandButtons_;
    QAbstractButton* done_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    QAbstractButton* icon_ = nullptr;
    QAbstractButton* name_ = nullptr;
    QAbstractButton* region_ = nullptr;
    QAbstractButton* addRow_ = nullptr;
    std::vector<RowControls> rows_;
};

} // namespace halvoro

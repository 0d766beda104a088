#pragma once

#include "core/support/ClockTimer.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QAbstractButton;
class QVariantAnimation;

namespace halvoro {

class Building;
class FittedLabel;
class LineIconButton;
class RemoteTileGrid;
class URRemote;
class UniversalRemote;
enum class RemoteType;
struct IrFrameChoice;
struct RemoteScreens;

// The remotes of one universal remote item of a building, or those without a device, as a grid
// of tiles; from its bar the user switches item, asks the server for the list again, restores a
// backup and adds a remote. It redraws when the list held grew to a newer version, which it
// looks at every 2 s on the application's clock, and after its own changes.
class UniversalRemoteDialog : public DialogForm {
    Q_OBJECT
public:
    static constexpr std::int64_t kVersionLookMs = 2000;
    static constexpr int kTurnMs = 1500;
    // The grid has 4 columns from this width on, else 2.
    static constexpr int kFourColumnsFrom = 450;

    // Opens with `item`, or with the building's first universal remote item when none is given;
    // asks the main board for its links and the server for the list's version.
    UniversalRemoteDialog(const RemoteScreens& screens, std::shared_ptr<Building> building,
                          std::shared_ptr<UniversalRemote> item, QWidget* parent = nullptr);
    ~UniversalRemoteDialog() override;

    QString title() const override { return QStringLiteral(" "); }
    QSizeF dialogSize(const QSizeF& window) const override;
    QList<QWidget*> leftBar() override;

    // The grid's columns at `width`.
    static int columnsAt(int width);

    const std::shared_ptr<UniversalRemote>& item() const { return item_; }
    bool showsWithoutDevice() const { return showWithoutDevice_; }
    // The list version the grid was drawn for.
    std::int64_t dialogVersion() const { return dialogVersion_; }
    // The remote the last add flow started with, or the one its dialog handed on.
    const std::shared_ptr<URRemote>& newRemote() const { return newRemote_; }

    // The IR database's frame that worked for the draft of device kind chosen last: an air
    // conditioner is named and stored here, any other remote goes on to the editor.
    void takeIrFrame(const IrFrameChoice& found);

    QAbstractButton* titleControl() const { return titleControl_; }
    FittedLabel* titleText() const { return titleText_; }
    QWidget* titleArrow() const { return arrow_; }
    QAbstractButton* syncControl() const;
    // How far the sync icon has turned, 0 to 1.
    qreal syncTurn() const;
    QAbstractButton* backupControl() const { return backup_; }
    QAbstractButton* addControl() const { return add_; }
    RemoteTileGrid* grid() const { return grid_; }

private:
    void redraw();
    void tick();
    void showControls();
    void openPicker();
    void sync();
    void openBackup();
    void startAdd();
    void addIrRemote(std::int64_t choice, RemoteType type);
    void addFromIrDatabase(std::int64_t deviceKind);

    const RemoteScreens& screens_;
    std::shared_ptr<Building> building_;
    std::shared_ptr<UniversalRemote> item_;
    bool showWithoutDevice_ = false;
    std::int64_t dialogVersion_ = 0;
    std::shared_ptr<URRemote> newRemote_;
    ClockTimer timer_;
    QVariantAnimation* turn_;
    QAbstractButton* titleControl_;
    FittedLabel* titleText_;
    QWidget* arrow_;
    LineIconButton* sync_;
    QAbstractButton* backup_;
    QAbstractButton* add_;
    RemoteTileGrid* grid_;
};

} // namespace halvoro

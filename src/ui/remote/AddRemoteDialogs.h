#pragma once

#include "core/support/Json.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QAbstractButton>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QStackedWidget;

namespace halvoro {

class Building;
class CircularProgress;
class ItemDialogButton;
class URRemote;
class UniversalRemote;
enum class RemoteType;
struct RemoteScreens;

// One cell of the add dialogs' grids: a remote's picture above its name.
class RemoteKindCell : public QAbstractButton {
    Q_OBJECT
public:
    RemoteKindCell(std::int64_t viewType, const QString& name, const QColor& ink,
                   QWidget* parent = nullptr);
    std::int64_t viewType() const { return viewType_; }
    QString name() const;
    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t viewType_;
    QLabel* name_;
};

// The ways of starting a remote of an IR item: a raw one, a copy, an air conditioner learned
// step by step, or one of the device kinds of the server's IR database, which it loads as it
// opens. It closes, then reports the choice: 0 raw, -1 air conditioner, -2 copy, else the
// kind's id; always with the IR type.
class AddIRRemoteDialog : public DialogForm {
    Q_OBJECT
public:
    static constexpr std::int64_t kRaw = 0, kAirConditioner = -1, kCopy = -2;

    AddIRRemoteDialog(const RemoteScreens& screens,
                      std::function<void(std::int64_t choice, RemoteType type)> onSelect,
                      QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF& window) const override;

    // "Add raw remote", "Copy from existing remotes", "Add new air conditioner".
    const std::vector<ItemDialogButton*>& options() const { return options_; }
    // The device kinds have not come in yet: the progress indicator shows in their place.
    bool loading() const { return loading_; }
    const std::vector<RemoteKindCell*>& kinds() const { return kinds_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void select(std::int64_t choice);
    void takeDevices(std::vector<Json> devices);
    void placeKinds();

    const RemoteScreens& screens_;
    std::function<void(std::int64_t, RemoteType)> onSelect_;
    std::vector<ItemDialogButton*> options_;
    bool loading_ = true;
    QStackedWidget* below_;
    QWidget* kindsView_;
    QGridLayout* kindsGrid_;
    std::vector<RemoteKindCell*> kinds_;
    int placedColumns_ = 0;
};

// The ways of starting a remote of an RF item: `draft` as it is (raw), a copy (`copy` runs once
// the dialog has closed), or one of four one-row remotes made from `draft` for common RF devices.
// It closes, then hands the remote chosen to `onSelect`.
class AddRFRemoteDialog : public DialogForm {
    Q_OBJECT
public:
    AddRFRemoteDialog(const RemoteScreens& screens, std::shared_ptr<URRemote> draft,
                      std::function<void(std::shared_ptr<URRemote>)> onSelect,
                      std::function<void()> copy, QWidget* parent = nullptr);

    // The one-row remotes offered, in order, made from `draft` with names in `language`.
    static std::vector<std::shared_ptr<URRemote>> templates(const URRemote& draft,
                                                            Language language);

    QString title() const override;
    QSizeF dialogSize(const QSizeF& window) const override;

    // "Add raw remote", "Copy from existing remotes".
    const std::vector<ItemDialogButton*>& options() const { return options_; }
    const std::vector<RemoteKindCell*>& kinds() const { return kinds_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(std::shared_ptr<URRemote> remote);

    const RemoteScreens& screens_;
    std::shared_ptr<URRemote> draft_;
    std::function<void(std::shared_ptr<URRemote>)> onSelect_;
    std::vector<ItemDialogButton*> options_;
    QGridLayout* kindsGrid_;
    std::vector<RemoteKindCell*> kinds_;
    int placedColumns_ = 0;
};

// 90 % of the window, at most 500 by 800.
QSizeF addRemoteDialogSize(const QSizeF& window);
// The add dialogs' grid columns: 3 on a window at least 500 wide, else 2.
int addRemoteColumns(int windowWidth);

} // namespace halvoro

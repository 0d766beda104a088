#pragma once

#include "core/support/Json.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPushButton>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace halvoro {

struct RemoteScreens;

// The brands of one device kind of the IR brand database, as tiles: a tap closes the dialog and
// hands the brand on. The administrator role also adds brands (header bar) and renames them
// (long press on a tile).
class IRRemoteBrandSelectorDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // Loads the brands at once.
    IRRemoteBrandSelectorDialog(const RemoteScreens& screens, std::int64_t deviceId,
                                std::function<void(const Json& brand)> onSelect);

    // 90 % of the window, at most 500 by 800.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    bool loading() const { return loading_; }
    const std::vector<Json>& brands() const { return brands_; }
    // The tiles in the brands' order; empty while loading.
    const std::vector<QPushButton*>& tiles() const { return tiles_; }
    // Null unless the signed-in user has the administrator role.
    QPushButton* addButton() const { return add_; }
    // 3 in a window at least 500 wide, else 2.
    int columns() const;

    void getBrands();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    IRRemoteBrandSelectorDialog(const RemoteScreens& screens, std::int64_t deviceId,
                                std::function<void(const Json& brand)> onSelect, QPushButton* add);
    bool admin() const;
    void redraw();
    void select(const Json& brand);
    // A rename dialog for a brand (`brandId`) or a new one (none).
    void askName(std::optional<std::int64_t> brandId, const QString& name);

    const RemoteScreens& screens_;
    std::int64_t deviceId_;
    std::function<void(const Json&)> onSelect_;
    QPushButton* add_;
    QWidget* body_;
    QWidget* shown_ = nullptr;
    std::vector<QPushButton*> tiles_;
    int drawnColumns_ = 0;
    std::vector<Json> brands_;
    bool loading_ = false;
};

} // namespace halvoro

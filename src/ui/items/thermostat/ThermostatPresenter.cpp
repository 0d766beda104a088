#include "ui/items/thermostat/ThermostatPresenter.h"

#include "core/model/items/thermostat/Thermostat.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/common/ViewOnlyPresenter.h"
#include "ui/items/thermostat/ThermostatDialog.h"
#include "ui/items/thermostat/ThermostatView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/DialogRoute.h"

namespace halvoro {
namespace {

class ThermostatPresenter final : public ItemPresenter {
public:
    explicit ThermostatPresenter(ItemDialogContext context) : context_(context) {}

    QWidget* makeView(Item& item) const override {
        return new ThermostatView(static_cast<const Thermostat&>(item), context_.theme.textColor);
    }
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override {
        item->fullStateRequest();
        DialogRoute::open(
            from, new ThermostatDialog(std::static_pointer_cast<Thermostat>(item), context_));
    }
    void onLongClick(const std::shared_ptr<Item>& item, QWidget*) const override {
        item->fullStateRequest();
    }

private:
    ItemDialogContext context_;
};

} // namespace

std::unique_ptr<ItemPresenter> makeThermostatPresenter(const ItemDialogContext& context) {
    return std::make_unique<ThermostatPresenter>(context);
}

std::unique_ptr<ItemPresenter> makeThermostatPanelPresenter() {
    return std::make_unique<ViewOnlyPresenter>([](Item&) -> QWidget* {
        return new ItemPictureView([] { return ImagesList::ThermostatPanel; });
    });
}

} // namespace halvoro

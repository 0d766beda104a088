#pragma once

#include "ui/building/ItemPresenter.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/gsm/GsmDialogController.h"

#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class RecorderBackend;

// A GSM module's tile is its SIM card; a tap asks the module for its state and opens its dialog,
// a long press the frame's own dialog. It keeps the dialog's controller for the window's life.
class GsmPresenter final : public ItemPresenter {
public:
    struct Parts {
        ItemDialogContext context;
        GsmDialogController::NumberEdit editNumber;
        std::function<void(const std::string& tag)> showHelp{};
        // The voice recording tab's backend; the microphone and the documents folder when null.
        std::function<std::unique_ptr<RecorderBackend>()> makeRecorderBackend{};
    };

    explicit GsmPresenter(Parts parts);
    ~GsmPresenter() override;

    QWidget* makeView(Item& item) const override;
    void onClick(const std::shared_ptr<Item>& item, QWidget* from) const override;
    void onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const override;

private:
    Parts parts_;
    std::unique_ptr<GsmDialogController> controller_;
};

// The tile's picture.
QWidget* makeGsmView(QWidget* parent = nullptr);

} // namespace halvoro

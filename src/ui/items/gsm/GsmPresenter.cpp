/*
 * Makes the GSM module's tile and opens its dialogs. One controller is created with the presenter
 * and lent to each GSM dialog it opens, so the presenter has to outlive them.
 */
#include "ui/items/gsm/GsmPresenter.h"

#include "core/model/items/gsm/Gsm.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/gsm/GsmDialog.h"
#include "ui/items/voicerecorder/RecorderBackend.h"

namespace halvoro {

// The controller is built from parts_, not from the moved-from argument, which works because
// parts_ is declared before controller_. An empty backend factory is replaced here, as the dialog
// calls it without a check.
GsmPresenter::GsmPresenter(Parts parts)
    : parts_(std::move(parts)), controller_(std::make_unique<GsmDialogController>(
                                    parts_.context.snackbar, parts_.editNumber)) {
    if (!parts_.makeRecorderBackend)
        parts_.makeRecorderBackend = [] { return std::make_unique<RecorderBackend>(); };
}

GsmPresenter::~GsmPresenter() = default;

QWidget* GsmPresenter::makeView(Item&) const {
    return makeGsmView();
}

// The cast is unchecked and relies on this presenter being registered for GSM modules alone. The
// state is requested before the dialog opens; the dialog follows the module and redraws when it
// changes.
void GsmPresenter::onClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    const auto gsm = std::static_pointer_cast<Gsm>(item);
    gsm->getGsmInfo();
    DialogRoute::open(from, new GsmDialog({.gsm = gsm,
                                           .controller = *controller_,
                                           .context = parts_.context,
                                           .makeRecorderBackend = parts_.makeRecorderBackend,
                                           .showHelp = parts_.showHelp}));
}

// Requests the full state, then opens the generic dialog, which does not involve the controller.
void GsmPresenter::onLongClick(const std::shared_ptr<Item>& item, QWidget* from) const {
    item->fullStateRequest();
    openGenericItemDialog(from, item, parts_.context);
}

QWidget* makeGsmView(QWidget* parent) {
    return new ItemPictureView([] { return ImagesList::SimCard; }, parent);
}

} // namespace halvoro

/*
 * Stands between the GSM dialog and the module it shows. It holds the module weakly, so each
 * action first locks it and does nothing when the module is gone. Most changes end in the redraw
 * signal, on which the dialog reads the state again.
 */
#include "ui/items/gsm/GsmDialogController.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/support/Snackbar.h"

#include <stdexcept>

namespace halvoro {

GsmDialogController::GsmDialogController(const Snackbar& snackbar, NumberEdit editNumber)
    : snackbar_(snackbar), editNumber_(std::move(editNumber)) {}

void GsmDialogController::updateGsm(const std::shared_ptr<Gsm>& gsm) {
    shown_ = gsm;
    Q_EMIT redraw();
}

// The code is stored first, so the redraw already finds it, and it is kept even if the module is
// gone and nothing is sent.
void GsmDialogController::typeUssd(const QString& code) {
    lastTypedUssd_ = code;
    sendUssd(code.toStdString(), false);
    Q_EMIT redraw();
}

void GsmDialogController::showOperatorRow(bool shown) {
    operatorRowShown_ = shown;
    Q_EMIT redraw();
}

void GsmDialogController::sendUssd(const std::string& code, bool cancel) {
    const auto gsm = shownItem();
    if (!gsm) return;
    snackbar_.displaySnackbar("لطفا شکیبا باشید", "دستگاه در حال پردازش دستور می باشد");
    gsm->sendUssd(code, cancel);
}

// An empty number is how the dialog asks for deletion. Without an edit callback nothing is saved,
// but the redraw still runs.
void GsmDialogController::saveNumber(const std::string& number) {
    const auto gsm = shownItem();
    if (!gsm) return;
    if (editNumber_) editNumber_(gsm, number);
    Q_EMIT redraw();
}

void GsmDialogController::toggleActive(bool active) {
    const auto gsm = shownItem();
    if (!gsm) return;
    gsm->sendActiveCommand(active);
    // Puts the activation box back to the module's own state after the click changed it.
    Q_EMIT redraw();
}

// Looks the recorder up on each call and keeps no copy. A missing module, a missing board and a
// logic_error from the lookup all come out as null.
std::shared_ptr<VoiceRecorder> GsmDialogController::voiceRecorder() const {
    const auto gsm = shownItem();
    const KnxDevice* board = gsm ? gsm->getDevice() : nullptr;
    if (!board) return nullptr;
    try {
        return firstVoiceRecorder(board->items(), board->id);
    } catch (const std::logic_error&) {
        // A board outside a building carries no items here.
    }
    return nullptr;
}

} // namespace halvoro

/*
 * Gives callers one shared controller, made on first use and remade after its deletion.
 */
#include "core/link/KnxDeviceController.h"

#include <QPointer>

namespace halvoro {

KnxDeviceController& knxDeviceController() {
    static QPointer<KnxDeviceController> controller;
    if (!controller) controller = new KnxDeviceController();
    return *controller;
}

} // namespace halvoro

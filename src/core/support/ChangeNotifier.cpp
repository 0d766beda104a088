/*
 * Lets code outside the class raise the signal through a plain call.
 */
#include "core/support/ChangeNotifier.h"

namespace halvoro {

void ChangeNotifier::notify() {
    Q_EMIT changed();
}

} // namespace halvoro

/*
 * Tells a board message's wire form from its length and first byte; testing the length first keeps
 * empty input from being indexed.
 */
#include "core/protocol/wire/DatagramForm.h"

#include "core/protocol/wire/NewEncryptionHeader.h"

namespace halvoro {

DatagramForm classifyDatagram(const QByteArray& datagram) {
    if (datagram.size() < NewEncryptionHeader::kSize || datagram[0] == 0 || datagram[0] == 1)
        return DatagramForm::LegacyFrame;
    return DatagramForm::EncryptedPacket;
}

} // namespace halvoro

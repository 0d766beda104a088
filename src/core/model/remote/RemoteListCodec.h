#pragma once

#include "core/protocol/wire/Cipher.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <QByteArray>

#include <string>
#include <string_view>

namespace halvoro {

// The forms of a building's remote list outside memory: the store's text (Base64 of the
// enciphered JSON array) and the server's file (the enciphered bytes). Both are enciphered with
// the building's cipher when written, and read in plain JSON as well.
class RemoteListCodec {
public:
    explicit RemoteListCodec(Cipher cipher);

    struct Stored {
        // The JSON array; absent when the text gave none.
        JsonValue list;
        // The text was plain JSON, not enciphered.
        bool plain = false;
    };
    Stored readStored(std::string_view text) const;
    // The JSON array; absent when the file gives none.
    JsonValue readFile(const QByteArray& bytes) const;

    // "" when the cipher fails (logged).
    std::string writeStored(const Json& list) const;
    // Throws CipherError.
    QByteArray writeFile(const Json& list) const;

private:
    Cipher cipher_;
};

} // namespace halvoro

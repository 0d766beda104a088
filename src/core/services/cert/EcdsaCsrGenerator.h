#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;

namespace halvoro {

// An elliptic-curve key pair on P-256 ("prime256v1"), drawn from OpenSSL's generator, which
// seeds itself from the system's secure random source.
class EcKeyPair {
public:
    // Throws std::runtime_error when no pair can be made.
    static EcKeyPair generate();

    // The private key as an SEC 1 "EC PRIVATE KEY" PEM. A secret: never log it.
    std::string privateKeyPem() const;
    evp_pkey_st* key() const { return key_.get(); }

private:
    struct Free {
        void operator()(evp_pkey_st* key) const;
    };
    explicit EcKeyPair(evp_pkey_st* key) : key_(key) {}
    std::unique_ptr<evp_pkey_st, Free> key_;
};

// Makes a device's PKCS#10 certificate signing request.
class EcdsaCsrGenerator {
public:
    // A version 0 request for the subject CN = `commonName`, O = `organization`, OU = "0",
    // C = "IR" (in that order) and the pair's public key, without attributes, signed with ECDSA
    // and SHA-256 under the pair's private key. PEM with the Base64 lines joined by CR LF, as the
    // server reads it. Throws std::runtime_error on any failure.
    static std::string generateCSR(const std::string& commonName, const EcKeyPair& keyPair,
                                   const std::string& organization);
};

} // namespace halvoro

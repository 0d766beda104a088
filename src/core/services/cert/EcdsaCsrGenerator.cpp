/*
 * Makes P-256 key pairs and PEM certificate requests with OpenSSL. A pair is generated first, then
 * serves the request twice: its public half goes in and its private half signs. OpenSSL objects
 * sit in owning pointers, so that a throw from `fail` midway still releases them.
 */
#include "core/services/cert/EcdsaCsrGenerator.h"

#include <QByteArray>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace halvoro {
namespace {

// OpenSSL keeps its errors in a queue per thread. Emptying it keeps a later call on this thread
// from finding this failure and taking it for its own.
[[noreturn]] void fail(const char* what) {
    ERR_clear_error();
    throw std::runtime_error(std::string("certificate request: ") + what);
}

struct FreeRequest {
    void operator()(X509_REQ* request) const { X509_REQ_free(request); }
};
struct FreeBio {
    void operator()(BIO* bio) const { BIO_free_all(bio); }
};

// The -1 and 0 append the field as a new entry at the end, so the order of calls is the order in
// the subject. OpenSSL enforces length limits: a common name over 64 characters fails here.
void addName(X509_NAME* name, const char* field, const std::string& value) {
    if (!X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*>(value.data()),
                                    int(value.size()), -1, 0))
        fail("cannot name the subject");
}

} // namespace

void EcKeyPair::Free::operator()(evp_pkey_st* key) const {
    EVP_PKEY_free(key);
}

EcKeyPair EcKeyPair::generate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) fail("cannot make a P-256 key pair");
    return EcKeyPair(key);
}

// Without a cipher or passphrase the PEM is written unencrypted.
std::string EcKeyPair::privateKeyPem() const {
    const std::unique_ptr<BIO, FreeBio> memory(BIO_new(BIO_s_mem()));
    // The traditional form of an EC key is SEC 1's ECPrivateKey.
    if (!memory || !PEM_write_bio_PrivateKey_traditional(memory.get(), key_.get(), nullptr, nullptr,
                                                         0, nullptr, nullptr))
        fail("cannot write the private key");
    // `data` points into the memory BIO's own buffer, so it is copied into the string before
    // `memory` is freed.
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    return std::string(data, std::size_t(size));
}

std::string EcdsaCsrGenerator::generateCSR(const std::string& commonName, const EcKeyPair& keyPair,
                                           const std::string& organization) {
    const std::unique_ptr<X509_REQ, FreeRequest> request(X509_REQ_new());
    if (!request || !X509_REQ_set_version(request.get(), X509_REQ_VERSION_1))
        fail("cannot start the request");
    // The request owns this name; it must not be freed on its own.
    X509_NAME* subject = X509_REQ_get_subject_name(request.get());
    addName(subject, "CN", commonName);
    addName(subject, "O", organization);
    addName(subject, "OU", "0");
    addName(subject, "C", "IR");
    if (!X509_REQ_set_pubkey(request.get(), keyPair.key())) fail("cannot set the public key");
    // ECDSA with SHA-256: "ecdsa-with-SHA256".
    if (X509_REQ_sign(request.get(), keyPair.key(), EVP_sha256()) <= 0)
        fail("cannot sign the request");

    unsigned char* der = nullptr;
    // Given a null `der`, OpenSSL allocates the buffer and leaves freeing it to the caller. It is
    // released once the Base64 text, a copy of its own, exists.
    const int size = i2d_X509_REQ(request.get(), &der);
    if (size <= 0) fail("cannot encode the request");
    const QByteArray base64 = QByteArray(reinterpret_cast<const char*>(der), size).toBase64();
    OPENSSL_free(der);

    std::string pem = "-----BEGIN CERTIFICATE REQUEST-----\n";
    // A text of 152 characters gives lines of 64, 64 and 24. CR LF stands only between them; the
    // BEGIN and END lines are set off by a plain LF, and none follows the END line.
    for (qsizetype at = 0; at < base64.size(); at += 64) {
        if (at > 0) pem += "\r\n";
        pem += base64.mid(at, 64).toStdString();
    }
    pem += "\n-----END CERTIFICATE REQUEST-----";
    return pem;
}

} // namespace halvoro

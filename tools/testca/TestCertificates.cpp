/*
 * Makes X.509 certificates with OpenSSL and stores or returns them as PEM: a self-signed CA, a
 * localhost server certificate under it, and client certificates for signing requests. Both kinds
 * of issuing start from newBlankCertificate(), fill in names, key and extensions, and sign last.
 * Files link the public calls: signRequest() reads back a CA certificate and key such as
 * writeServerCertificates() leaves in its folder, so those have to exist first. OpenSSL objects
 * sit in unique_ptr aliases, so they are freed when fail() or check() throws.
 */
#include "testca/TestCertificates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace halvoro::testca {
namespace {

// Turns an OpenSSL free function into a stateless deleter type, so the aliases below stay as small
// as a raw pointer. unique_ptr does not call it for null.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T* object) const { Free(object); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeWith<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, FreeWith<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, FreeWith<X509_EXTENSION_free>>;
using BigNumber = std::unique_ptr<BIGNUM, FreeWith<BN_free>>;
using Bio = std::unique_ptr<BIO, FreeWith<BIO_free_all>>;
using Request = std::unique_ptr<X509_REQ, FreeWith<X509_REQ_free>>;

constexpr long kHourSeconds = 60 * 60;
constexpr long kDaySeconds = 24 * kHourSeconds;

// Throws with `what` followed by the reasons OpenSSL queued, oldest first.
[[noreturn]] void fail(const std::string& what) {
    std::string message = "test certificates: " + what;
    // ERR_get_error() removes the code it returns, so the loop also empties the queue and these
    // reasons cannot turn up in a later message.
    while (const unsigned long code = ERR_get_error()) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += "; ";
        message += reason;
    }
    throw std::runtime_error(message);
}

// Most OpenSSL calls answer 1 on success, 0 or less on failure.
void check(int result, const std::string& what) {
    // Tests for a positive result rather than for 1 because X509_sign() answers the signature's
    // length in bytes.
    if (result <= 0) fail(what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) fail("cannot make a P-256 key");
    return key;
}

struct Authority {
    Key key;
    Certificate certificate;
};

// `value` is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. The pointer is not owned; the callers here pass string literals.
struct ExtensionValue {
    int nid;
    const char* value;
};

// The context tells OpenSSL where to look: "hash" digests the public key of `certificate`, and
// "keyid:always" copies the subject key identifier of `issuer`. Both have to be in place before
// this is called. For a self-signed certificate the two pointers are the same.
void addExtension(X509* certificate, X509* issuer, const ExtensionValue& extension) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    const Extension made(X509V3_EXT_conf_nid(nullptr, &context, extension.nid, extension.value));
    const std::string name = std::string(OBJ_nid2sn(extension.nid)) + "=" + extension.value;
    if (!made) fail("cannot make the extension " + name);
    // X509_add_ext() stores a copy, so `made` is still freed here; -1 appends it after the
    // extensions already there.
    check(X509_add_ext(certificate, made.get(), -1), "cannot add the extension " + name);
}

// A version 3 certificate with a random serial, valid from an hour ago for a day.
Certificate newBlankCertificate() {
    Certificate certificate(X509_new());
    if (!certificate) fail("cannot allocate a certificate");
    X509* made = certificate.get();
    check(X509_set_version(made, X509_VERSION_3), "cannot set the version");

    // A random positive serial: unique per issuer, as X.509 asks.
    const BigNumber serial(BN_new());
    // 127 bits with the top one set fill 16 bytes and leave the sign bit of the first byte clear,
    // so the number is positive and never zero.
    if (!serial || !BN_rand(serial.get(), 127, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY) ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(made)))
        fail("cannot set a serial number");

    // Both offsets count from now, so the whole span is 25 hours. The hour in the past lets a peer
    // whose clock runs slightly behind accept the certificate.
    if (!X509_gmtime_adj(X509_getm_notBefore(made), -kHourSeconds) ||
        !X509_gmtime_adj(X509_getm_notAfter(made), kDaySeconds))
        fail("cannot set the validity");
    return certificate;
}

// A certificate for `key` named `commonName`, signed by `issuer`, or by its own key when null.
Certificate newCertificate(const char* commonName, EVP_PKEY* key, const Authority* issuer,
                           std::initializer_list<ExtensionValue> extensions) {
    Certificate certificate = newBlankCertificate();
    X509* made = certificate.get();
    check(X509_NAME_add_entry_by_txt(X509_get_subject_name(made), "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0),
          std::string("cannot name the certificate ") + commonName);
    // A self-signed certificate is its own issuer, so its subject name has to be set before it is
    // copied as the issuer name here.
    X509* issuerCertificate = issuer ? issuer->certificate.get() : made;
    check(X509_set_issuer_name(made, X509_get_subject_name(issuerCertificate)),
          "cannot set the issuer");
    check(X509_set_pubkey(made, key), "cannot set the public key");
    // Comes after the public key is set, because the "hash" identifier is computed from that key.
    for (const ExtensionValue& extension : extensions)
        addExtension(made, issuerCertificate, extension);

    EVP_PKEY* signingKey = issuer ? issuer->key.get() : key;
    // The signature covers all the fields above, so it comes last; a change after it would make
    // the certificate fail verification.
    check(X509_sign(made, signingKey, EVP_sha256()),
          std::string("cannot sign the certificate ") + commonName);
    return certificate;
}

// The null issuer makes the certificate self-signed. Its subject key identifier is needed later:
// the "keyid:always" extension of the certificates it signs is taken from it.
Authority newAuthority(const char* commonName) {
    Authority authority{newKey(), nullptr};
    authority.certificate = newCertificate(commonName, authority.key.get(), nullptr,
                                           {{NID_basic_constraints, "critical,CA:TRUE"},
                                            {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                            {NID_subject_key_identifier, "hash"}});
    return authority;
}

// Mode "w" empties a file that exists, so older certificates are replaced. The folder has to exist
// already. The file closes when the returned Bio is destroyed.
Bio openForWriting(const QString& path) {
    Bio file(BIO_new_file(QFile::encodeName(path).constData(), "w"));
    if (!file) fail("cannot write " + path.toStdString());
    return file;
}

void writeCertificate(const QString& path, X509* certificate) {
    const Bio file = openForWriting(path);
    check(PEM_write_bio_X509(file.get(), certificate), "cannot write " + path.toStdString());
}

void writeKey(const QString& path, EVP_PKEY* key) {
    const Bio file = openForWriting(path);
    // The null cipher writes the key unencrypted, so reading it back asks for no passphrase.
    check(PEM_write_bio_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
          "cannot write " + path.toStdString());
}

Bio openForReading(const QString& path) {
    Bio file(BIO_new_file(QFile::encodeName(path).constData(), "r"));
    if (!file) fail("cannot read " + path.toStdString());
    return file;
}

Authority readAuthority(const QString& caFile, const QString& caKeyFile) {
    Authority authority{nullptr, nullptr};
    // The temporary Bio lives until the end of the full expression, so the file stays open during
    // the read and closes right after it.
    authority.certificate.reset(
        PEM_read_bio_X509(openForReading(caFile).get(), nullptr, nullptr, nullptr));
    authority.key.reset(
        PEM_read_bio_PrivateKey(openForReading(caKeyFile).get(), nullptr, nullptr, nullptr));
    if (!authority.certificate || !authority.key) fail("cannot read the CA");
    return authority;
}

QByteArray pemOf(X509* certificate) {
    const Bio memory(BIO_new(BIO_s_mem()));
    if (!memory || !PEM_write_bio_X509(memory.get(), certificate))
        fail("cannot write a certificate as PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    // `data` points into the buffer that `memory` owns, so the bytes are copied before it is freed
    // on return.
    return QByteArray(data, size);
}

QString timeText(const ASN1_TIME* time) {
    tm parts{};
    if (!ASN1_TIME_to_tm(time, &parts)) fail("cannot read a validity time");
    // tm counts years from 1900 and months from 0: a tm_year of 130 prints as 2030 and a tm_mon of
    // 0 as 01.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                             parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                             parts.tm_sec);
}

QString serialText(X509* certificate) {
    // A serial from newBlankCertificate() gives 32 digits, the first from 4 to 7, since the
    // highest of its 127 bits is set. BN_bn2hex() allocates the text, which has to go back through
    // OPENSSL_free().
    const BigNumber serial(ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificate), nullptr));
    char* hex = serial ? BN_bn2hex(serial.get()) : nullptr;
    if (!hex) fail("cannot read a serial number");
    const QString text = QString::fromLatin1(hex);
    OPENSSL_free(hex);
    return text;
}

} // namespace

// Keys and certificates are all made before the first file is written, so a failure in making them
// leaves the folder as it was.
ServerCertificateFiles writeServerCertificates(const QString& folder) {
    const Authority authority = newAuthority("Halvoro Test CA");
    const Key serverKey = newKey();
    const Certificate server = newCertificate("localhost", serverKey.get(), &authority,
                                              {{NID_basic_constraints, "critical,CA:FALSE"},
                                               {NID_key_usage, "critical,digitalSignature"},
                                               {NID_ext_key_usage, "serverAuth"},
                                               {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                               {NID_authority_key_identifier, "keyid:always"}});

    const QDir dir(folder);
    // Filled by position: the order has to follow the fields of ServerCertificateFiles, which puts
    // the CA's key last.
    const ServerCertificateFiles files{
        dir.filePath(QStringLiteral("ca.pem")), dir.filePath(QStringLiteral("server.pem")),
        dir.filePath(QStringLiteral("server.key")), dir.filePath(QStringLiteral("ca.key"))};
    writeCertificate(files.caFile, authority.certificate.get());
    writeCertificate(files.certFile, server.get());
    writeKey(files.keyFile, serverKey.get());
    writeKey(files.caKeyFile, authority.key.get());
    return files;
}

ServerCertificateFiles keepServerCertificates(const QString& folder) {
    const QDir dir(folder);
    const ServerCertificateFiles kept{
        dir.filePath(QStringLiteral("ca.pem")), dir.filePath(QStringLiteral("server.pem")),
        dir.filePath(QStringLiteral("server.key")), dir.filePath(QStringLiteral("ca.key"))};
    // One missing file replaces all four, the CA included, because a new server certificate needs
    // a CA key that matches the CA file.
    for (const QString& path : {kept.caFile, kept.certFile, kept.keyFile, kept.caKeyFile})
        if (!QFileInfo::exists(path)) return writeServerCertificates(folder);
    const QList<QSslCertificate> server = QSslCertificate::fromPath(kept.certFile);
    const QDateTime soon = QDateTime::currentDateTimeUtc().addSecs(3600);
    // The size is tested first, since an unreadable file gives an empty list, on which front() is
    // not allowed. A certificate made at hour 0 expires at hour 24, so it is kept until hour 23
    // and replaced after that.
    if (server.size() != 1 || server.front().expiryDate() < soon)
        return writeServerCertificates(folder);
    return kept;
}

IssuedCertificate signRequest(const QString& caFile, const QString& caKeyFile,
                              const QByteArray& requestPem) {
    // The buffer is read in place without a copy, so `requestPem` has to outlive `input`.
    const Bio input(BIO_new_mem_buf(requestPem.constData(), int(requestPem.size())));
    const Request request(input ? PEM_read_bio_X509_REQ(input.get(), nullptr, nullptr, nullptr)
                                : nullptr);
    EVP_PKEY* requestKey = request ? X509_REQ_get0_pubkey(request.get()) : nullptr;
    // The key is borrowed from `request` and must not be freed. Verifying the request with it
    // shows that the requester holds the matching private key. A null input, request or key ends
    // in the same exception.
    if (!requestKey || X509_REQ_verify(request.get(), requestKey) != 1) {
        // Drops OpenSSL's queued reasons, which this exception does not carry; otherwise the next
        // fail() would report them as its own.
        ERR_clear_error();
        throw std::invalid_argument("the signing request does not read or verify");
    }
    const Authority authority = readAuthority(caFile, caKeyFile);
    Certificate certificate = newBlankCertificate();
    X509* made = certificate.get();
    check(X509_set_subject_name(made, X509_REQ_get_subject_name(request.get())),
          "cannot take the request's subject");
    check(X509_set_issuer_name(made, X509_get_subject_name(authority.certificate.get())),
          "cannot set the issuer");
    check(X509_set_pubkey(made, requestKey), "cannot set the public key");
    // The extensions are fixed here and those in the request are not read, so a request cannot
    // obtain CA rights or a server certificate.
    for (const ExtensionValue& extension :
         {ExtensionValue{NID_basic_constraints, "critical,CA:FALSE"},
          ExtensionValue{NID_key_usage, "critical,digitalSignature"},
          ExtensionValue{NID_ext_key_usage, "clientAuth"},
          ExtensionValue{NID_authority_key_identifier, "keyid:always"}})
        addExtension(made, authority.certificate.get(), extension);
    check(X509_sign(made, authority.key.get(), EVP_sha256()), "cannot sign the certificate");

    IssuedCertificate issued;
    issued.certificatePem = pemOf(made);
    // The leaf comes before its issuer, the order in which TLS sends a chain.
    issued.fullchainPem = issued.certificatePem + pemOf(authority.certificate.get());
    issued.serial = serialText(made);
    issued.validFrom = timeText(X509_get0_notBefore(made));
    issued.validTo = timeText(X509_get0_notAfter(made));
    return issued;
}

// The CA's key is dropped on return and never written, so nothing can be signed by this CA
// afterwards.
QString writeUnrelatedCa(const QString& folder) {
    const Authority authority = newAuthority("Unrelated Test CA");
    const QString path = QDir(folder).filePath(QStringLiteral("unrelated-ca.pem"));
    writeCertificate(path, authority.certificate.get());
    return path;
}

} // namespace halvoro::testca

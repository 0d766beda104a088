// Board device certificates: a board's signing request read from the board, signed by the
// server and written back as the board's certificate.
#include "core/link/FTP.h"
#include "core/link/FtpTransfers.h"
#include "core/model/board/KnxDevice.h"
#include "core/services/cert/CertificateManager.h"
#include "core/services/session/MainService.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <QString>

namespace halvoro {
namespace {

const char* const kCsrPath = "/0:/csr.txt";
const char* const kCertificatePath = "/0:/deviceCert";

void logStep(const char* what, const std::string& uid, const std::string& detail = {}) {
    QString line = QString::fromLatin1(what) + QString::fromStdString(uid);
    if (!detail.empty()) line += QStringLiteral(": ") + QString::fromStdString(detail);
    AppLogger::d(line);
}

// The request as text: UTF-8 with malformed sequences replaced, without NUL and backspace
// characters, trimmed.
std::string requestText(const QByteArray& bytes) {
    // Removing the NULs before trimming matters: trimming stops at a NUL, so "abc\n" followed by
    // two NULs would keep its line break. With the NULs gone it becomes "abc". Bytes that hold
    // nothing else come out as "", which prepareDeviceCert treats as invalid content.
    QString text = QString::fromUtf8(bytes);
    text.remove(QChar(0)).remove(QChar(8));
    return text.trimmed().toStdString();
}

bool isBlank(const std::string& text) {
    return QString::fromStdString(text).trimmed().isEmpty();
}

// One preparation: the board it is for, as long as its record lives.
struct CertificateRun {
    // A copy, so that the log lines and the release of the uid in certificatesInProgress still
    // work once the board record is gone.
    std::string uid;
    KnxDevice* record;
    std::weak_ptr<const int> recordAlive;
    // The only way to reach `record`: the raw pointer dangles once the record is destroyed, and
    // the expired lifetime token is what tells. Ask again after each asynchronous step instead of
    // keeping the result.
    KnxDevice* board() const { return recordAlive.expired() ? nullptr : record; }
};

} // namespace

// Runs a transfer against a timer. Both hold a copy of `complete`, and these copies share one
// `pending` callback, so whichever comes first uses it up and the other finds it empty.
template <typename T>
void MainService::awaitDeviceFile(
    const std::function<void(std::function<void(DeviceFileResult<T>)>)>& start,
    std::function<void(DeviceFileResult<T>)> done) {
    auto pending = std::make_shared<std::function<void(DeviceFileResult<T>)>>(std::move(done));
    // Only the first completion counts.
    const auto complete = [pending](DeviceFileResult<T> result) {
        if (!*pending) return;
        // The callback is taken out and cleared before it runs, so a completion that arrives from
        // inside it is ignored too. The explicit null is needed because a moved-from std::function
        // may still hold something.
        const auto tell = std::move(*pending);
        *pending = nullptr;
        tell(std::move(result));
    };
    // The timer is not cancelled when the transfer ends first: it fires after 30 s and finds
    // `pending` empty. When the limit comes first, the transfer itself is not stopped here, only
    // its later result is ignored. Each step has its own limit, so the read and the write of one
    // preparation may take up to 30 s apiece.
    parts_.fileTransfers->clock().singleShot(kDeviceFileTimeoutMs, [complete] {
        complete({.value = std::nullopt, .error = "timed out", .timedOut = true});
    });
    start(complete);
}

void MainService::_receiveDeviceFile(KnxDevice& board,
                                     std::function<void(DeviceFileResult<QByteArray>)> done) {
    if (parts_.fileTransfers->existsBefore(kCsrPath, board.uid)) return done({});
    awaitDeviceFile<QByteArray>(
        [this, &board](auto complete) {
            // `board` is used while `start` runs, which is before awaitDeviceFile returns. The
            // failure handler runs later, when the record may be gone, so it keeps a copy of the
            // uid.
            const std::string uid = board.uid;
            FTP(*parts_.fileTransfers, board)
                .receive(
                    kCsrPath, [complete](const QByteArray& bytes) { complete({.value = bytes}); },
                    [complete, uid](std::int64_t code) {
                        complete({.value = std::nullopt,
                                  .error = "FTP receive failed for " + uid + " (" + kCsrPath +
                                           "): " + std::to_string(code),
                                  // The board never opened or fed the transfer.
                                  .timedOut = code == FtpResult::timedOut});
                    },
                    true);
        },
        std::move(done));
}

// Whatever code the transfer ends with is handed on as a value, so the only error this step
// reports is the time limit.
void MainService::_sendDeviceFile(KnxDevice& board, const QByteArray& bytes,
                                  std::function<void(DeviceFileResult<std::int64_t>)> done) {
    if (parts_.fileTransfers->existsBefore(kCertificatePath, board.uid)) return done({});
    awaitDeviceFile<std::int64_t>(
        [this, &board, bytes](auto complete) {
            // As every control file goes to a board: replacing, with its checksum.
            FTP(*parts_.fileTransfers, board)
                .send(true, kCertificatePath, bytes,
                      [complete](std::int64_t code) { complete({.value = code}); });
        },
        std::move(done));
}

// The chain is read, sign, write, but its callbacks are built in reverse because each step needs
// the next one's handler to exist already. Every way out after the uid is inserted has to pass
// through `finish`, or the board stays listed as in progress.
void MainService::prepareDeviceCert(KnxDevice& board) {
    const std::string uid = board.uid;
    if (certificateAttempted_.marked(board))
        return logStep("prepareDeviceCert skipped, already attempted in this app session for ",
                       uid);
    // The mark above belongs to a record, this set to a uid: a new record of the same board cannot
    // start a second run while the first is still going.
    if (certificatesInProgress.contains(uid))
        return logStep("prepareDeviceCert skipped, already in progress for ", uid);
    certificatesInProgress.insert(uid);
    logStep("prepareDeviceCert started for ", uid);

    const auto run =
        std::make_shared<CertificateRun>(CertificateRun{uid, &board, board.lifetime()});
    const std::weak_ptr<MainService*> service = self_;
    // Every way a preparation ends: the board record (when it still lives) is not tried again.
    const auto finish = [service, run] {
        const auto self = service.lock();
        if (!self) return;
        // The uid is released even when the record is gone and nothing can be marked, which lets
        // the board's new record be prepared.
        if (KnxDevice* target = run->board()) (*self)->certificateAttempted_.mark(*target);
        (*self)->certificatesInProgress.erase(run->uid);
    };
    const auto failed = [finish, run](const std::string& error, bool timedOut) {
        logStep(timedOut ? "prepareDeviceCert timeout for " : "prepareDeviceCert failed for ",
                run->uid, error);
        finish();
    };
    // The board record went at a synchronisation while its file was on the way.
    const auto recordGone = [failed] { failed("the board record is gone", false); };
    // Checked only now so that this ending is logged and marked like the others. It must stay
    // ahead of _receiveDeviceFile, which uses fileTransfers without testing it.
    if (!parts_.fileTransfers || !parts_.certificates)
        return failed("no file transfers or certificate service", false);

    const auto written = [failed, finish, run](DeviceFileResult<std::int64_t> sent) {
        if (sent.error) return failed(*sent.error, sent.timedOut);
        // "null" stands for a write that did not run because the same transfer was already under
        // way.
        logStep("prepareDeviceCert finished for ",
                run->uid +
                    " with sendResult=" + (sent.value ? std::to_string(*sent.value) : "null"));
        finish();
    };
    const auto signedBy = [this, service, failed, recordGone, written,
                           run](CertificateManager::Outcome outcome) {
        // Has to come before any use of `this`: the signing may end after the service is
        // destroyed.
        if (service.expired()) return;
        if (const auto* error = std::get_if<CertificateException>(&outcome))
            return failed(error->toString(), false);
        const auto& result = std::get<CertificateResult>(outcome);
        // The full chain is preferred. A chain of white space only, such as "\n", counts as
        // missing and the single certificate is sent instead. The reference points into `outcome`,
        // which lives until this handler returns.
        const std::string& pem =
            isBlank(result.fullchainPem) ? result.certificatePem : result.fullchainPem;
        KnxDevice* target = run->board();
        if (!target) return recordGone();
        _sendDeviceFile(*target, QByteArray::fromStdString(pem), written);
    };
    _receiveDeviceFile(board, [this, service, failed, finish, recordGone, signedBy,
                               run](DeviceFileResult<QByteArray> read) {
        if (service.expired()) return;
        if (read.error) return failed(*read.error, read.timedOut);
        // No value means the read did not run, and it ends the preparation in the same way as a
        // file of zero bytes.
        if (!read.value || read.value->isEmpty()) {
            logStep("prepareDeviceCert failed, empty CSR for ", run->uid);
            return finish();
        }
        const std::string csr = requestText(*read.value);
        // Catches files that have bytes but no text: two NULs and a line break pass the test
        // above, yet requestText leaves "".
        if (csr.empty()) {
            logStep("prepareDeviceCert failed, invalid CSR content for ", run->uid);
            return finish();
        }
        KnxDevice* target = run->board();
        if (!target) return recordGone();
        parts_.certificates->signCSR(csr, *target, signedBy);
    });
}

} // namespace halvoro

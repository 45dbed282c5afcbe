/*
 * Turns OpenSSL's per-thread error queue into text and exceptions, emptying it each time so that
 * an old error is not blamed on a later call.
 */
#include "services/codec/OpenSslHandles.h"

#include <openssl/err.h>

#include "services/codec/CryptographicException.h"

namespace codec_detail {

std::string TakeOpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return {};
    }
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return buffer;
}

void ThrowCipherError(const std::string& what) {
    const std::string cause = TakeOpenSslError();
    throw CryptographicException(cause.empty() ? what : what + ": " + cause);
}

}  // namespace codec_detail

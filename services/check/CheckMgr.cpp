/*
 * Answers whether typed text passes as a phone number or an e-mail address. The phone check is
 * plain string work; the e-mail check borrows the shared compiled pattern, makes its own match
 * data and limits for the call, and runs PCRE2 over the bytes. Owning pointers release the
 * per-call PCRE2 objects on every return path.
 */
#include "services/check/CheckMgr.h"

// PCRE2 needs this before its header is included; 8 makes the generic names mean the functions
// that work on bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <string>

#include "framework/log/LogUtil.h"
#include "services/text/TextTrim.h"

namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// Compiled once; the compiled pattern is only read afterwards, so checks from any thread may share it.
const pcre2_code* EmailCode() {
    // A failed compile leaves a null pointer here for good, so IsEmail has to test for it on each
    // call.
    static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        pcre2_code* compiled =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(CheckMgr::EmailPattern.data()), CheckMgr::EmailPattern.size(),
                          PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &error, &offset, nullptr);
        return std::unique_ptr<pcre2_code, CodeDeleter>(compiled);
    }();
    return code.get();
}

std::string ErrorMessage(int code) {
    PCRE2_UCHAR buffer[256];
    // Returns the length without the closing zero, or a negative number for an unknown code or a
    // buffer that is too small.
    const int length = pcre2_get_error_message(code, buffer, sizeof(buffer));
    if (length < 0)
        return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

}  // namespace

bool CheckMgr::CheckPhone(const std::optional<std::string>& phone) const {
    if (!phone)
        return false;
    if (phone->find('@') != std::string::npos)
        return false;
    return !TextTrim::Trim(*phone).empty();
}

bool CheckMgr::IsEmail(const std::optional<std::string>& email) const {
    if (!email)
        return false;
    const pcre2_code* code = EmailCode();
    if (code == nullptr) {
        LogUtil::LogError("[CheckMgr]The e-mail pattern does not compile");
        return false;
    }
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code, nullptr));
    const std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(pcre2_match_context_create(nullptr));
    if (!data || !context)
        return false;
    // Both limits are needed: the first bounds the total matching work, the second how deeply
    // backtracking may nest.
    pcre2_set_match_limit(context.get(), EmailMatchLimit);
    pcre2_set_depth_limit(context.get(), EmailMatchLimit);
    const int rc =
        pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(email->data()), email->size(), 0, 0, data.get(), context.get());
    if (rc >= 0)
        return true;
    // No match is an ordinary answer, so it is not logged; the codes below mean that the check
    // itself did not finish.
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        LogUtil::LogWarning("[CheckMgr]IsEmail gave up on a text of " + std::to_string(email->size()) +
                            " bytes: too much backtracking");
    else
        LogUtil::LogWarning("[CheckMgr]IsEmail could not check the text: " + ErrorMessage(rc));
    return false;
}

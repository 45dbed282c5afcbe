/*
 * Reads the packed text, decodes it to JSON and derives both the hash and the compressed form from
 * that same decoded text, so they belong together; a file that fails a check throws and yields no
 * document.
 */
#include "tools/devserver/SettingsDocument.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "services/codec/AESEncryptUtil.h"
#include "services/codec/MD5EncryptUtil.h"
#include "services/codec/ZlibHelper.h"

namespace devserver {

SettingsDocument SettingsDocument::Load(const std::string& packedPath, const std::string& key,
                                        const std::string& vector) {
    std::ifstream in(packedPath, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the settings document " + packedPath);
    SettingsDocument document;
    document.packed_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    try {
        document.json_ = AESEncryptUtil::DecryptBase64(document.packed_, key, vector);
    } catch (const std::exception& e) {
        throw std::runtime_error("the settings document " + packedPath + " does not decode: " + e.what());
    }
    // Parsed only as a check. The false argument makes bad text come back as a discarded value
    // instead of an exception, so bad JSON and a non-object end in the same error.
    const nlohmann::json parsed = nlohmann::json::parse(document.json_, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw std::runtime_error("the settings document " + packedPath + " is not a JSON object");
    document.hash_ = MD5EncryptUtil::GetStringMD5(document.json_);
    document.zip_ = ZlibHelper::CompressString(document.json_, -1);
    return document;
}

}  // namespace devserver

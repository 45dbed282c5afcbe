/*
 * Checks a readable configuration source against the registered tables and turns it into
 * enciphered text. Check and Pack share ParseChecked, so both accept the same sources, while
 * Encode skips the check.
 */
#include "server/config/ConfigPacker.h"

#include "server/config/ConfigMgrRegister.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/codec/Base64EncodeUtil.h"
#include "services/serialize/SerializeUtil.h"

namespace {

Json ParseChecked(std::string_view sourceJson) {
    Json document;
    try {
        document = SerializeUtil::Parse(sourceJson);
    } catch (const std::exception& e) {
        throw ConfigSourceException(std::string("the source is not JSON: ") + e.what());
    }
    if (!document.is_object())
        throw ConfigSourceException("the source is not a JSON object of tables");
    // Only the tables present are checked: a source of {} passes, and a table left out of it loads
    // with no rows.
    for (const auto& [name, rows] : document.items()) {
        const ConfigMgrRegister::TableRow* table = ConfigMgrRegister::FindTable(name);
        if (table == nullptr)
            throw ConfigSourceException("table \"" + name + "\" is not a configuration table");
        // Every failure is rethrown as ConfigSourceException with the table name in front, so
        // callers handle one type.
        try {
            table->checkRows(rows);
        } catch (const std::exception& e) {
            throw ConfigSourceException("table \"" + name + "\": " + e.what());
        }
    }
    return document;
}

}  // namespace

void ConfigPacker::Check(std::string_view sourceJson) {
    ParseChecked(sourceJson);
}

std::string ConfigPacker::Pack(std::string_view sourceJson, std::string_view key, std::string_view vector) {
    const Json document = ParseChecked(sourceJson);
    // Writes the parsed document, not the source text, so the source's layout is not carried over.
    return Encode(SerializeUtil::Write(document, false), key, vector);
}

std::string ConfigPacker::Encode(std::string_view text, std::string_view key, std::string_view vector) {
    return Base64EncodeUtil::Base64EncodeString(AESEncryptUtil::Encrypt(text, key, vector));
}

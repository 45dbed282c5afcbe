#pragma once
// The 29 configuration tables in their registration order, each with its table class and its row type's check.
// AutoRegisterConfig adds them all to ConfigMgr under their table names; the packer checks a document against
// the same list.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/config/IVOModel.h"
#include "services/serialize/Json.h"
#include "services/serialize/SerializeUtil.h"

class ConfigMgrRegister {
public:
    struct TableRow {
        const char* name;
        std::shared_ptr<IVOModel> (*model)();
        // Throws JsonReadException when the value is not an array of rows of the table's type, each with an
        // integer id; the message names the row.
        void (*checkRows)(const Json& rows);
    };

    static void AutoRegisterConfig();
    static const std::vector<TableRow>& Tables();
    // Null for a name that is no table.
    static const TableRow* FindTable(std::string_view name);

    template <typename V>
    static void CheckRows(const Json& rows) {
        if (!rows.is_array())
            throw JsonReadException("the table is not an array of rows", "");
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            const std::string where = "row " + std::to_string(i);
            const Json* id = row.is_object() ? SerializeUtil::Find(row, {"id"}) : nullptr;
            if (id == nullptr || !id->is_number_integer())
                throw JsonReadException("a row needs an integer id", where);
            try {
                SerializeUtil::FromDocument<V>(row);
            } catch (const JsonReadException& e) {
                const std::string inner = e.Path().empty() ? "" : "." + e.Path();
                throw JsonReadException(e.Reason(), where + " (id " + id->dump() + ")" + inner);
            }
        }
    }
};

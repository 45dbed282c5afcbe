#pragma once
// One registration table of the module registry: the module names in the order of their registration, each
// with the factory that makes the module. A module's class joins the table by giving its row a factory
// (Of<T>); a row without one (Pending) keeps the module's place in the order until the class exists, and is
// left out of the registration.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Exceptions.h"

template <typename Base>
class ModuleTable {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    struct Row {
        std::string name;
        Factory factory;
    };

    // The row of a built module: T is made through its base's Create, which runs its construction steps.
    template <typename T>
    static Row Of(std::string name) {
        return {std::move(name), [] { return std::shared_ptr<Base>(Base::template Create<T>()); }};
    }
    // The row of a module whose class is not built yet.
    static Row Pending(std::string name) { return {std::move(name), nullptr}; }

    explicit ModuleTable(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    const std::vector<Row>& Rows() const { return m_rows; }

    // Gives the named row its factory (null: none) and returns the one it had. The order is the table's, so a
    // name that is not listed throws runtime::ArgumentException.
    Factory SetFactory(const std::string& name, Factory factory) {
        for (Row& row : m_rows) {
            if (row.name == name) {
                std::swap(row.factory, factory);
                return factory;
            }
        }
        throw runtime::ArgumentException("The module " + name + " is not listed in the registration table");
    }

    // The listed names that have no factory, in table order.
    std::vector<std::string> PendingNames() const {
        std::vector<std::string> names;
        for (const Row& row : m_rows) {
            if (!row.factory)
                names.push_back(row.name);
        }
        return names;
    }

private:
    std::vector<Row> m_rows;
};

#pragma once
// The JSON document of the program: a parsed text kept whole, with its members in the order they were read or
// written. Records are written into it in declaration order; a raw document serves presence tests.
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

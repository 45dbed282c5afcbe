#pragma once
// The name map of the texture bundle: bundle names, and resource path -> name of the asset inside the texture
// bundle (the resource manager's protected texture load reads it).
#include <string>

#include "platform/runtime/OrderedMap.h"
#include "services/serialize/JsonRecord.h"

struct ABDecryptMap {
    runtime::OrderedMap<std::string, std::string> abDict;
    runtime::OrderedMap<std::string, std::string> pathMapDict;
    GLIMWICK_RECORD(ABDecryptMap, abDict, pathMapDict)
};

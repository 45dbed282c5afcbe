/*
 * Empties the shared builder through StringBuilderExtensions instead of the builder's own Clear.
 */
#include "services/text/StringGCUtil.h"

#include "services/text/StringBuilderExtensions.h"

void StringGCUtil::GarbageFreeClear() {
    StringBuilderExtensions::GarbageFreeClear(Builder);
}

/*
 * Blanks the shared builder's whole buffer before new text is written.
 */
#include "services/text/StringBuilderUtil.h"

#include "services/text/StringBuilderExtensions.h"

void StringBuilderUtil::GarbageFreeClear() {
    StringBuilderExtensions::GarbageFreeClear(s_Builder);
}

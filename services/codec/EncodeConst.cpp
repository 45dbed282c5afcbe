/*
 * Defines the two encodings, whose flags differ because only one offers a preamble.
 */
#include "services/codec/EncodeConst.h"

const UTF8Encoding EncodeConst::UTF8(true);
const UTF8Encoding EncodeConst::UTF8_NoBOM(false);

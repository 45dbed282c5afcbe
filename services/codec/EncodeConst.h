#pragma once
// The two shared text encodings. Both give the same bytes: neither writes a byte-order mark when converting
// text; they differ only in the preamble they offer.
#include "services/codec/UTF8Encoding.h"

class EncodeConst {
public:
    static const UTF8Encoding UTF8;
    static const UTF8Encoding UTF8_NoBOM;
};

#pragma once
// The application's AES key and initialisation vector: 16 ASCII letters and digits each. Empty until the
// start-up chain writes them from the settings "AESKey" and "AESIVector", before any codec runs; they are not
// changed afterwards, so every thread may read them. They are secrets: never log or show them.
#include <string>

class EncryptConst {
public:
    static std::string AES_Key;
    static std::string AES_IVector;
};

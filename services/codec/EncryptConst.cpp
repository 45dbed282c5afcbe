/*
 * Gives both strings their single definition, constructed empty during static initialisation.
 */
#include "services/codec/EncryptConst.h"

std::string EncryptConst::AES_Key;
std::string EncryptConst::AES_IVector;

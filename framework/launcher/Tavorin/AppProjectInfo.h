#pragma once
// The framework half's holder of product defaults. Its fields stay empty: the constant holders that need a product
// value (the AES key and vector, the WebSocket addresses, the native method prefix) copy from here when they are
// initialised, and the start-up chain overwrites those copies with the product's values before anything uses them.
#include <string>

namespace Tavorin {

class AppProjectInfo {
public:
    static inline const std::string AppName;
    static inline const std::string PackageName;
    static inline const std::string AESKey;
    static inline const std::string AESIVector;
    static inline const std::string WebSocketUrl;
    static inline const std::string WebSocketTestUrl;
    static inline const std::string Domain;
    static inline const std::string SDKApiPrefix;
    static inline const std::string BuglyAppIDForAndroid;
    static inline const std::string BuglyAppIDForiOS;
};

}  // namespace Tavorin

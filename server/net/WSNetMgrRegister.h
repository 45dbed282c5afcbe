#pragma once
// The message types of the server link: 48 client and 43 server types, each bound to the record of its name.
class WSNetMgrRegister {
public:
    // Called once by the automatic registration at start-up, before the managers are initialised.
    static void AutoRegisterProtoType();
};

// The reward module's own registration of its 8 client and 7 server types. All of them are in the full
// registration already, so it changes nothing; nothing calls it at start-up.
class RWNetRegister {
public:
    static void RegisterProtoType();
};

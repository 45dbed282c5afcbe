#pragma once
// The UI part of the automatic registration at start-up: the generated component classes of the UI packages
// with the toolkit's object factory, and the common packages with the window manager.
#include <string>
#include <vector>

class UIMgrRegister {
public:
    // Makes IconStyleButton the toolkit's button, then runs every package binder in descending order of the
    // package name ("RW509_exitToRetain" ... "A000_common"); each item URL is bound to one class.
    static void AutoRegisterBinder();
    // "A000_common", then "A001_commonRW": added when the window manager starts and kept loaded.
    static void AutoRegisterCommonPackage();
};

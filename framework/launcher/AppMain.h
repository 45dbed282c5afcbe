#pragma once
// The application's main entry, known to the launcher by the names "ProjectApp.AppMain" and "Main".

class AppMain {
public:
    // Logs "[AppMain]Main Time:{0}", writes the product's constants and the configuration version, then hands
    // "[Application]" to the framework (its Init, then its Enable).
    static void Main();
};

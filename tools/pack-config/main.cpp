// pack-config SOURCE OUTPUT [--settings FILE]: checks the readable configuration document SOURCE and writes it,
// packed with the AES key and vector of the program's settings (defaults, the settings file, then the
// GLIMWICK_<NAME> environment), to OUTPUT. A bad source fails with a message naming the table and the row. The
// key and vector are never printed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "framework/settings/Settings.h"
#include "server/config/ConfigPacker.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "pack-config: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source;
    std::string output;
    std::string settingsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc)
            settingsFile = argv[++i];
        else if (source.empty())
            source = arg;
        else if (output.empty())
            output = arg;
        else
            return Fail("usage: pack-config SOURCE OUTPUT [--settings FILE]");
    }
    if (source.empty() || output.empty())
        return Fail("usage: pack-config SOURCE OUTPUT [--settings FILE]");

    Settings settings;
    std::string error;
    if (!settingsFile.empty() && !settings.LoadFile(settingsFile, error))
        return Fail(error);
    if (!settings.LoadEnvironment(error))
        return Fail(error);

    std::ifstream in(source, std::ios::binary);
    if (!in)
        return Fail("cannot read " + source);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string packed;
    try {
        packed = ConfigPacker::Pack(text, settings.Get("AESKey"), settings.Get("AESIVector"));
    } catch (const std::exception& e) {
        return Fail(source + ": " + e.what());
    }

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ec);
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << packed;
        if (!out.flush())
            return Fail("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, output, ec);
    if (ec)
        return Fail("cannot write " + output + ": " + ec.message());
    return 0;
}

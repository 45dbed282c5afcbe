// glimwick-devserver: the development game server for local play.
//
//   glimwick-devserver --data-dir DIR --certificate-dir DIR [--ws] [--settings-out FILE]
//   glimwick-devserver --make-certificates DIR
//
// It keeps its state in DIR/devserver.sqlite, listens on 127.0.0.1 with ports the system picks, and writes the
// program's settings that point at it ("ServerHost", "AssetHost", "TlsCaFile") to the --settings-out file once it
// listens. It runs until SIGINT or SIGTERM. --make-certificates writes a test CA and a certificate for localhost
// and 127.0.0.1 (ca.pem, localhost.pem, localhost.key) into DIR: the build makes the one local play uses.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "framework/settings/Settings.h"
#include "tools/devserver/DevServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "glimwick-devserver: %s\nusage: glimwick-devserver --data-dir DIR --certificate-dir DIR [--ws] "
                 "[--settings-out FILE] | --make-certificates DIR\n",
                 problem.c_str());
    return 2;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string certificateDir;
    std::string settingsOut;
    std::string makeCertificates;
    bool ws = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data-dir" && hasValue)
            dataDir = argv[++i];
        else if (arg == "--certificate-dir" && hasValue)
            certificateDir = argv[++i];
        else if (arg == "--settings-out" && hasValue)
            settingsOut = argv[++i];
        else if (arg == "--make-certificates" && hasValue)
            makeCertificates = argv[++i];
        else if (arg == "--ws")
            ws = true;
        else
            return Usage("unknown argument " + arg);
    }
    try {
        if (!makeCertificates.empty()) {
            support::TestCertificates::MakeIn(makeCertificates);
            return 0;
        }
        if (dataDir.empty())
            return Usage("--data-dir is required");
        if (!ws && certificateDir.empty())
            return Usage("--certificate-dir is required for wss");
        std::filesystem::create_directories(dataDir);

        std::string error;
        if (!::Settings::Current().LoadEnvironment(error))
            return Usage(error);
        devserver::DevServerOptions options;
        options.transport = ws ? devserver::Transport::Ws : devserver::Transport::Wss;
        options.databasePath = (std::filesystem::path(dataDir) / "devserver.sqlite").string();
        if (!ws) {
            options.certificate = {certificateDir + "/localhost.pem", certificateDir + "/localhost.key"};
            options.caFile = std::filesystem::absolute(certificateDir + "/ca.pem").string();
        }
        options.log = [](const std::string& line) { std::cout << line << std::endl; };
        devserver::DevServer server(options);

        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::cout << "[DevServer]Listening on " << server.Url() << " and " << server.HttpHost() << std::endl;
        if (!settingsOut.empty()) {
            const nlohmann::json settings{
                {"ServerHost", server.Host()}, {"AssetHost", server.HttpHost()}, {"TlsCaFile", server.CaFile()}};
            if (!WriteAtomically(settingsOut, settings.dump(2) + "\n"))
                return Usage("cannot write " + settingsOut);
        }
        while (!g_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::cout << "[DevServer]Stopped" << std::endl;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glimwick-devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}

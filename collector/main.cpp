// flingkeep-collector: takes the game's analytics batches over HTTP, keeps them (SQLite,
// or ClickHouse) and serves the dashboard. The first start writes a settings file with
// fresh tokens into its data directory and needs nothing else.

#include "ClickHouseEventStore.h"
#include "CollectorServer.h"
#include "CollectorSettings.h"
#include "Refusal.h"
#include "SqliteEventStore.h"

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <csignal>
#include <cstdio>
#include <thread>

#ifndef FLINGKEEP_VERSION
// Used only when the build defines no version; it is passed on when the default settings are
// written.
#define FLINGKEEP_VERSION "0.0.0"
#endif

int main(int argc, char** argv)
{
    CLI::App app{"flingkeep-collector: keeps the game's analytics and shows them on a dashboard"};
    std::filesystem::path dataDirectory = "flingkeep-collector";
    std::filesystem::path settingsFile;
    // -1 means the option was not given. Zero cannot serve for that, as it asks for any free port.
    int port = -1;
    std::string listen;
    app.add_option("--data-dir", dataDirectory,
                   "where the settings file and the SQLite store are made on first start (default ./flingkeep-collector)");
    app.add_option("--settings", settingsFile, "the settings file (default DATA-DIR/settings.json)");
    app.add_option("--port", port, "the port to listen on (0: any free one), over the settings")->check(CLI::Range(0, 65535));
    app.add_option("--listen", listen, "the address to listen on, over the settings (default 127.0.0.1)");
    CLI11_PARSE(app, argc, argv);

    // Has to wait until the options are parsed, since the default follows --data-dir.
    if (settingsFile.empty()) settingsFile = dataDirectory / "settings.json";
    try {
        if (!std::filesystem::exists(settingsFile)) {
            collector::CollectorSettings::WriteDefault(settingsFile, FLINGKEEP_VERSION);
            spdlog::info("wrote new settings with fresh tokens to {} (readable by you only)", settingsFile.string());
        }
        // The first start reads back the file it has just written, so new and existing settings
        // take the same path. The command-line values below override only the copy in memory.
        collector::CollectorSettings settings = collector::CollectorSettings::Load(settingsFile);
        if (port >= 0) settings.port = port;
        if (!listen.empty()) settings.listen = listen;

        std::unique_ptr<collector::EventStore> store;
        std::string storeName;
        // Any kind other than "clickhouse" gets the SQLite store here.
        if (settings.store.kind == "clickhouse") {
            store = std::make_unique<collector::ClickHouseEventStore>(settings.store);
            storeName = "ClickHouse cluster " + settings.store.cluster + " (" +
                        std::to_string(settings.store.shards.size()) + " shards)";
        } else {
            store = std::make_unique<collector::SqliteEventStore>(settings.store.path, settings.store.syncEachBatch);
            storeName = "SQLite " + settings.store.path.string();
        }
        // Copied now because the settings are moved into the server on the next line, yet the
        // messages below still need the address.
        const std::string host = settings.listen;
        collector::CollectorServer server(std::move(settings), std::move(store));

        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        // Threads started from here on inherit this mask, so SIGINT and SIGTERM stay pending until
        // the stopper thread takes them with sigwait, instead of ending the process. Stop then
        // runs as ordinary code, free of the limits on signal handlers.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);

        const int bound = server.Bind();
        if (bound < 0) {
            spdlog::error("cannot listen on {}", host);
            return 1;
        }
        // Prints the port that was bound, not the one in the settings, which may be 0.
        std::printf("flingkeep-collector listening on http://%s:%d\n  store: %s\n  tokens: %s\n  dashboard: "
                    "http://%s:%d/dashboard\n",
                    host.c_str(), bound, storeName.c_str(), settingsFile.c_str(), host.c_str(), bound);
        // Output to a pipe or file is buffered, and without the flush a program waiting for the
        // address would not see it yet.
        std::fflush(stdout);

        std::thread stopper([&] {
            int signal = 0;
            sigwait(&signals, &signal);
            server.Stop();
        });
        const bool served = server.Run();
        // If Run returned without a signal, the stopper is still waiting; this wakes it so that
        // join can finish. If it has already taken one, the extra signal is blocked in that thread
        // and has no effect.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return 1;
    }
}

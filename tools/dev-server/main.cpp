// fornalia-dev-server --port N [--state DIR] [--update] [--demo]: the development stand-in for the game and analytics
// servers, at http://127.0.0.1:N/game and http://127.0.0.1:N/analytics, one log line per request.
// fornalia-dev-server --state DIR --queue ACCOUNT KIND VALUE: keeps a command for the account (or "user:N", a
// statistics user) in DIR, where a server started with the same --state hands it out on the title's next
// entry; KIND is a kind of data/tables/serverCommands.csv ("gift_funds"), or "int:KEY", "bool:KEY", "string:KEY",
// or "rank_reward" with the place 1 to 3 (a time-attack rank reward the account claims on the title).
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/GameSettings.h"
#include "tools/dev-server/DevServer.h"

int main(int argc, char** argv) {
    int port = 0;
    dev_server::Options options;
    std::vector<std::string> queued;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (arg == "--state" && i + 1 < argc) options.stateFolder = argv[++i];
        else if (arg == "--update") options.updateAvailable = true;
        else if (arg == "--demo") options.demo = true;
        else if (arg == "--queue" && i + 3 < argc) {
            queued = {argv[i + 1], argv[i + 2], argv[i + 3]};
            i += 3;
        } else {
            std::fprintf(stderr,
                         "usage: fornalia-dev-server --port N [--state DIR] [--update] [--demo]\n"
                         "       fornalia-dev-server --state DIR --queue ACCOUNT KIND VALUE\n");
            return 2;
        }
    }
    if (!queued.empty()) {
        if (options.stateFolder.empty()) {
            std::fprintf(stderr, "fornalia-dev-server: --queue needs --state DIR (the running server's)\n");
            return 2;
        }
        platform::GameSettings::getInstance().load();
        dev_server::DevServer server(options);
        if (!server.queueCommand(queued[0], queued[1], queued[2])) {
            std::fprintf(stderr, "fornalia-dev-server: no such command kind, or a value that is no number\n");
            return 2;
        }
        std::printf("queued %s %s for %s\n", queued[1].c_str(), queued[2].c_str(), queued[0].c_str());
        return 0;
    }
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: fornalia-dev-server --port N [--state DIR] [--update] [--demo]\n");
        return 2;
    }
    // The same constant as the game's: both read it from the build's settings (and FORNALIA_* overrides).
    platform::GameSettings::getInstance().load();
    options.checksumConstant = platform::GameSettings::getInstance().checksumConstant();
    dev_server::DevServer server(options);

    httplib::Server http;
    for (const char* path : {"/game", "/analytics"}) {
        http.Post(path, [&server, path](const httplib::Request& request, httplib::Response& response) {
            std::string line;
            response.set_content(server.answer(path, request.body, line), "application/octet-stream");
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
    }
    // Requests are never larger than the game's own cap on answers.
    http.set_payload_max_length(16u * 1024 * 1024);
    std::printf(
        "fornalia-dev-server: FORNALIA_SERVER_URL=http://127.0.0.1:%d/game "
        "FORNALIA_SECONDARY_SERVER_URL=http://127.0.0.1:%d/analytics\n",
        port, port);
    std::fflush(stdout);
    if (!http.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "fornalia-dev-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}

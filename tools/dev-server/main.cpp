// fornalia-dev-server --port N [--state DIR] [--update] [--demo]: the development stand-in for the game and analytics
// servers, at http://127.0.0.1:N/game and http://127.0.0.1:N/analytics, one log line per request.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/GameSettings.h"
#include "tools/dev-server/DevServer.h"

int main(int argc, char** argv) {
    int port = 0;
    dev_server::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (arg == "--state" && i + 1 < argc) options.stateFolder = argv[++i];
        else if (arg == "--update") options.updateAvailable = true;
        else if (arg == "--demo") options.demo = true;
        else {
            std::fprintf(stderr, "usage: fornalia-dev-server --port N [--state DIR] [--update] [--demo]\n");
            return 2;
        }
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
    std::printf("fornalia-dev-server: FORNALIA_SERVER_URL=http://127.0.0.1:%d/game "
                "FORNALIA_SECONDARY_SERVER_URL=http://127.0.0.1:%d/analytics\n", port, port);
    std::fflush(stdout);
    if (!http.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "fornalia-dev-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}

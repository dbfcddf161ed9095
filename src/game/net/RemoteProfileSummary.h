#pragma once
// The server's copy of the progress as the last login answer described it: its data revision, day, funds
// (the server keeps them divided by 100), gems and the account's names. A plain record the server API keeps;
// a new login replaces it.
#include <cstdint>
#include <map>
#include <string>

struct RemoteProfileSummary {
    uint32_t dataRevision = 0;
    int32_t day = 0;
    int32_t funds = 0;  // whole hundreds: 12345 stands for 1,234,500
    int32_t gems = 0;
    std::string playerId;
    std::string username;
    std::string avatar;
    std::map<std::string, std::string> data;
};

#pragma once
// One message of the game server's inbox (announcements, news, links): what the notifications answer carries
// for each message. The server API keeps the latest list; the title's reminder and the inbox read copies.
#include <cstdint>
#include <string>

struct NotificationInfo {
    uint32_t id = 0;         // 0: a message without an id, never marked seen
    uint32_t startTime = 0;  // Unix seconds: the message's event starts
    uint32_t endTime = 0;    // Unix seconds: the message's event ends
    std::string title;       // plain text from the server
    std::string body;        // the inbox's own markup: "[newline]", "[li]", "[li2]", "[url=...]...[/url]"
    uint8_t flag = 0;        // set: the reminder shows the title as it is
};

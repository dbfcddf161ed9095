#pragma once
// The development server's social side: a few made-up players (friends, suggested players, friend requests,
// a blocked one), an inbox of two messages, a time-attack board and two promo codes, so the game's social,
// inbox, leaderboard and promo screens have something real to show against this server. Nothing here is
// kept: every answer is the same made-up world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/net/SocialPlayerInfo.h"

class ServerMessage;

namespace dev_server {

// The made-up friends and suggested players.
std::vector<SocialPlayerInfo> madeUpFriends();
std::vector<SocialPlayerInfo> madeUpSuggestions();
// The two promo codes the server takes, and what each gives.
constexpr const char* kGemsPromoCode = "fornalia-gems";
constexpr const char* kFundsPromoCode = "fornalia-funds";

// The news answer's bytes (the game never writes one, so it is put together here), at `now` Unix seconds.
std::vector<uint8_t> newsAnswer(int64_t now);
// The answer to a social, inbox, board or promo request; none for any other kind.
std::unique_ptr<ServerMessage> answerSocial(const ServerMessage& request, int64_t now);

}  // namespace dev_server

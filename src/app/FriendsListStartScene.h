#pragma once
// The `friends_list` start scene: a chapter-4 profile made in memory with the social app open, three local
// friends befriended (Nonna Lucia, Oats and Pia Basil), the story's bear and the other neighbours addable,
// and one friend section holding every local friend's row, in a framed page titled "Neighbours" whose Back
// button leads to the social hub. The search button filters the rows by the typed name (an empty search shows
// them all again); Add befriends a neighbour. Nothing is written to disk.
namespace engine {
class Scene;
}

void seedFriendsListProfile();
engine::Scene* createFriendsListScene();

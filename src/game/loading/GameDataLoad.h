#pragma once
// The loading of the game data: every table the rules read, at start-up (the splash scene's loading step) and
// again after a change of language or a profile taken from the server. It stands above every game folder, since
// it runs each folder's own loader in the order they need one another: the catalogues of GameManager, the
// decorations, the lines, the customers, the visits, the reviews, the achievements, the event stories and the
// neighbours. One instance (engine::Singleton); a reset of the singletons forgets that the data was read.
#include "engine/base/Singleton.h"

class GameDataLoad : public engine::Singleton<GameDataLoad> {
public:
    // Reads every table, in the order later ones need, and connects the server's account changes to the game
    // (a new game after a logout, the tables read again after the profile changed). A missing table throws the
    // reader's error.
    void load();
    // load() has read every table (a restart at the splash then keeps them as they are).
    bool isLoaded() const { return loaded_; }
    // Reads the language-dependent tables again; the topping catalogue and the visit table stay as loaded.
    void reload();
    // Has the server's account changes reach the game: a logout starts a new game, a profile that changed under
    // the tables has them read again (load() does it; a test of the server code alone may).
    static void connectAccountChanges();

private:
    friend class engine::Singleton<GameDataLoad>;
    GameDataLoad() = default;

    bool loaded_ = false;
};

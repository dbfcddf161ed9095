// Program entry. Until the game's own start-up lands this only brings up the engine layer.
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    engine::log("Fornalia starting");
    return 0;
}

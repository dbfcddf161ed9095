#pragma once
// The engine's sound player over SDL2_mixer. Everything the game hears goes through it: effects played
// once, the looping background music, their volumes, and pause/resume of everything when the window goes
// to the background. Static API; the mixer opens on first use. Each play gets an id; finish callbacks are
// delivered on the main loop by pump(), which the loop (through the Director's scheduler) calls every
// frame. A sound file that cannot be found or read is silent and logged once.
//
// Sounds are asked for by name ("Audio/Day Theme", with or without an extension); the baked file of that name
// is found whatever its extension (resolve). Effects are decoded once and kept, and any number overlap; a
// looping sound streams from its file, so a long theme costs no wait and little memory. Headless runs
// (FORNALIA_HEADLESS) use SDL's silent dummy driver unless SDL_AUDIODRIVER names another.
#include <functional>
#include <string>

namespace engine {

class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    static constexpr int INVALID_AUDIO_ID = -1;

    // Opens the mixer now rather than on the first sound; false when no audio device is available.
    static bool lazyInit();
    // Maps the mixer's libraries (a dozen of them, a frame's time and more) on a thread of its own, so that the
    // first sound finds them mapped; one that comes sooner waits for the rest. Once a run.
    static void openLibrariesAhead();
    // Whether that mapping is still going on (under a test it is waited for instead: see work_budget).
    static bool isOpeningLibraries();
    // Waits for that mapping to end (the program's end does, before the libraries tidy themselves away).
    static void finishOpeningLibraries();
    // Stops everything, frees every sound and closes the mixer; no finish callback runs afterwards.
    static void end();

    // The full path of the file a sound name stands for: the name as given when that file exists, else the same
    // name with the extension of a baked sound (.ogg, .flac, .wav) in place of its own; "" when there is none.
    static std::string resolve(const std::string& name);

    // Plays a file found through the search paths; INVALID_AUDIO_ID when it cannot play.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
    // Volume 0..1 (clamped).
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);  // 0 for an unknown id
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    // Stops a play without calling its finish callback.
    static void stop(int audioId);
    static void stopAll();
    // ERROR for an id that is not playing or paused (finished, stopped or never given).
    static AudioState getState(int audioId);
    // Called with the id and the file name when the play ends by itself (never for a looping play).
    static void setFinishCallback(int audioId, const std::function<void(int, const std::string&)>& callback);

    // Loads a file into the sound cache ahead of its first play; the callback gets whether it loaded.
    static void preload(const std::string& filePath, const std::function<void(bool)>& callback = nullptr);
    // Stops the plays of a file and frees it.
    static void uncache(const std::string& filePath);
    static void uncacheAll();

    // Delivers the finish callbacks of plays that ended since the last call. Main loop only.
    static void pump();
    // Blocks until a play has ended and waits for pump() (at once when one already waits), at most
    // `maxMilliseconds`; whether one waits. For a loop that pumps with no frame to pace it.
    static bool waitForFinish(int maxMilliseconds);
};

}  // namespace engine

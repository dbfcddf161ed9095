#include "engine/services/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/LibraryOnUse.h"
#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Scheduler.h"

namespace engine {

namespace audioengine_detail {

// SDL_mixer is opened when the game first makes a sound (its first preload, after the first frame is on screen),
// not at the program's start: it and the dozen libraries it brings are mapped then. It stays open for the run.
struct Mixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
};

using library_on_use::lookUp;

// The library with every function the engine calls, or null when it cannot be opened.
const Mixer* openMixer() {
    static const Mixer* const opened = []() -> const Mixer* {
        static Mixer functions;
        void* library = library_on_use::open("libSDL2_mixer-2.0.so.0", "AudioEngine", "SDL_mixer");
        if (!library) return nullptr;
        Mixer& m = functions;
        const bool found =
            lookUp(library, "Mix_Init", m.Init) && lookUp(library, "Mix_Quit", m.Quit) &&
            lookUp(library, "Mix_OpenAudio", m.OpenAudio) && lookUp(library, "Mix_CloseAudio", m.CloseAudio) &&
            lookUp(library, "Mix_AllocateChannels", m.AllocateChannels) &&
            lookUp(library, "Mix_ChannelFinished", m.ChannelFinished) && lookUp(library, "Mix_Playing", m.Playing) &&
            lookUp(library, "Mix_HaltMusic", m.HaltMusic) && lookUp(library, "Mix_FreeMusic", m.FreeMusic) &&
            lookUp(library, "Mix_HaltChannel", m.HaltChannel) && lookUp(library, "Mix_LoadWAV", m.LoadWAV) &&
            lookUp(library, "Mix_LoadMUS", m.LoadMUS) && lookUp(library, "Mix_VolumeMusic", m.VolumeMusic) &&
            lookUp(library, "Mix_PlayMusic", m.PlayMusic) && lookUp(library, "Mix_Volume", m.Volume) &&
            lookUp(library, "Mix_PlayChannel", m.PlayChannel) && lookUp(library, "Mix_PauseMusic", m.PauseMusic) &&
            lookUp(library, "Mix_Pause", m.Pause) && lookUp(library, "Mix_ResumeMusic", m.ResumeMusic) &&
            lookUp(library, "Mix_Resume", m.Resume) && lookUp(library, "Mix_FreeChunk", m.FreeChunk);
        if (!found) {
            log("AudioEngine: SDL_mixer lacks a function the engine needs");
            return nullptr;
        }
        return &functions;
    }();
    return opened;
}

// Only called once the mixer is open (the audio has started).
const Mixer& mixer() { return *openMixer(); }

// The thread that maps the mixer's libraries ahead of the first sound (AudioEngine::openLibrariesAhead); joined
// when the program ends.
struct AheadOpening {
    std::thread thread;
    std::atomic<bool> done{false};
    ~AheadOpening() {
        if (thread.joinable()) thread.join();
    }
};

AheadOpening& aheadOpening() {
    static AheadOpening opening;
    return opening;
}

constexpr int kFirstChannelCount = 16;
constexpr int kMostChannels = 256;
// The channel number of the play that streams as the mixer's music (one at a time).
constexpr int kMusicStream = -2;
// Extensions of the baked sounds, tried in this order when the name's own file is not there.
constexpr const char* kSoundExtensions[] = {".ogg", ".flac", ".wav"};

struct Play {
    std::string file;
    std::string fullPath;
    int channel = -1;
    bool loop = false;
    float volume = 1.0f;
    AudioEngine::AudioState state = AudioEngine::AudioState::PLAYING;
    std::function<void(int, const std::string&)> finishCallback;
    Mix_Music* music = nullptr;  // the stream of a looping play
};

struct State {
    bool open = false;
    bool startedAudioSubsystem = false;
    std::map<std::string, Mix_Chunk*> chunks;  // by full path
    std::map<int, Play> plays;
    std::vector<int> channelOwner;  // audio id per mixer channel, -1 when free
    int musicOwner = -1;            // audio id of the play streaming as music
    int nextId = 0;
};

State& state() {
    static State s;
    return s;
}

// Channels whose sound ended, filled by the mixer's own thread and emptied by pump(). Never destroyed: the
// mixer's thread may still report a channel while the program's static objects are being torn down at exit.
struct FinishedChannels {
    std::mutex mutex;
    std::vector<int> channels;
    std::condition_variable added;  // told each time a channel is added
};
FinishedChannels& finishedReports() {
    static auto* f = new FinishedChannels();
    return *f;
}
std::mutex& finishedMutex() { return finishedReports().mutex; }
std::vector<int>& finishedChannels() { return finishedReports().channels; }
std::condition_variable& channelFinished() { return finishedReports().added; }

void onChannelFinished(int channel) {
    {
        std::lock_guard<std::mutex> lock(finishedMutex());
        finishedChannels().push_back(channel);
    }
    channelFinished().notify_all();
}

// A halted channel reports itself finished at once; drop that report so a later play on the same
// channel is not taken for finished.
void forgetFinished(int channel) {
    std::lock_guard<std::mutex> lock(finishedMutex());
    auto& v = finishedChannels();
    v.erase(std::remove(v.begin(), v.end(), channel), v.end());
}

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

Play* findPlay(int audioId) {
    auto it = state().plays.find(audioId);
    return it == state().plays.end() ? nullptr : &it->second;
}

// A channel that no play of ours holds; the mixer gets more channels when all are taken.
int freeChannel() {
    State& s = state();
    for (size_t c = 0; c < s.channelOwner.size(); ++c)
        if (s.channelOwner[c] < 0 && !mixer().Playing(static_cast<int>(c))) return static_cast<int>(c);
    int count = static_cast<int>(s.channelOwner.size());
    if (count >= kMostChannels) return -1;
    int grown = std::min(count * 2, kMostChannels);
    mixer().AllocateChannels(grown);
    s.channelOwner.resize(static_cast<size_t>(grown), -1);
    return count;
}

void haltPlay(int audioId) {
    State& s = state();
    Play* play = findPlay(audioId);
    if (!play) return;
    int channel = play->channel;
    if (channel == kMusicStream) {
        mixer().HaltMusic();
        mixer().FreeMusic(play->music);
        s.musicOwner = -1;
        s.plays.erase(audioId);
        return;
    }
    mixer().HaltChannel(channel);
    forgetFinished(channel);
    if (channel >= 0 && static_cast<size_t>(channel) < s.channelOwner.size()) s.channelOwner[channel] = -1;
    s.plays.erase(audioId);
}

// Finish callbacks are delivered from the main loop: the scheduler calls pump() every frame. Checked on
// every play because the Director's scheduler is replaced when it resets.
constexpr const char* kPumpKey = "engine.AudioEngine.pump";

void schedulePump() {
    Director* director = Director::getInstance();
    Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    void* target = &state();
    if (!scheduler || scheduler->isScheduled(kPumpKey, target)) return;
    scheduler->schedule([](float) { AudioEngine::pump(); }, target, 0.0f, false, kPumpKey);
}

Mix_Chunk* loadChunk(const std::string& file, std::string& fullPath) {
    fullPath = AudioEngine::resolve(file);
    if (fullPath.empty()) {
        logOnce("audio-missing:" + file, "AudioEngine: sound file not found: %s", file.c_str());
        return nullptr;
    }
    State& s = state();
    auto it = s.chunks.find(fullPath);
    if (it != s.chunks.end()) return it->second;
    Mix_Chunk* chunk = mixer().LoadWAV(fullPath.c_str());
    if (!chunk) {
        logOnce("audio-unreadable:" + file, "AudioEngine: can't read sound file %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    s.chunks[fullPath] = chunk;
    return chunk;
}

// Loops the file as the mixer's music: it streams, so even a long theme starts at once.
bool streamMusic(const std::string& fullPath, float volume, Play& play) {
    Mix_Music* music = mixer().LoadMUS(fullPath.c_str());
    if (!music) return false;
    mixer().VolumeMusic(mixVolume(volume));
    if (mixer().PlayMusic(music, -1) != 0) {
        mixer().FreeMusic(music);
        return false;
    }
    play.music = music;
    play.channel = kMusicStream;
    return true;
}

}  // namespace audioengine_detail

std::string AudioEngine::resolve(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    std::string found = files->fullPathForFilename(name);
    if (!found.empty()) return found;
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.rfind('.');
    const std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) && name.size() - dot <= 5
            ? name.substr(0, dot)
            : name;
    for (const char* extension : audioengine_detail::kSoundExtensions) {
        found = files->fullPathForFilename(stem + extension);
        if (!found.empty()) return found;
    }
    return std::string();
}

void AudioEngine::openLibrariesAhead() {
    audioengine_detail::AheadOpening& opening = audioengine_detail::aheadOpening();
    if (opening.thread.joinable() || opening.done || audioengine_detail::state().open) return;
    opening.thread = std::thread([&opening] {
        // Whoever needs the mixer meanwhile waits for this opening to end rather than starting a second one.
        audioengine_detail::openMixer();
        opening.done = true;
    });
}

bool AudioEngine::isOpeningLibraries() {
    audioengine_detail::AheadOpening& opening = audioengine_detail::aheadOpening();
    if (!opening.thread.joinable()) return false;
    // Under a test the opening is waited for, so the frames a loading takes do not depend on the machine.
    if (!opening.done && !work_budget::waitsForSideWork()) return true;
    opening.thread.join();
    return false;
}

void AudioEngine::finishOpeningLibraries() {
    audioengine_detail::AheadOpening& opening = audioengine_detail::aheadOpening();
    if (opening.thread.joinable()) opening.thread.join();
}

bool AudioEngine::lazyInit() {
    audioengine_detail::State& s = audioengine_detail::state();
    if (s.open) return true;
    // No mixer, no sound: the game plays on silent.
    if (!audioengine_detail::openMixer()) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // A headless run is heard by nobody: the dummy driver, unless the environment asks for another one
        // (the disk driver records what would be heard).
        const char* headless = std::getenv("FORNALIA_HEADLESS");
        if (headless && *headless && std::string(headless) != "0" && !std::getenv("SDL_AUDIODRIVER"))
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logOnce("audio-init", "AudioEngine: no audio device: %s", SDL_GetError());
            return false;
        }
        s.startedAudioSubsystem = true;
    }
    audioengine_detail::mixer().Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    if (audioengine_detail::mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logOnce("audio-open", "AudioEngine: can't open the mixer: %s", Mix_GetError());
        if (s.startedAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.startedAudioSubsystem = false;
        return false;
    }
    audioengine_detail::mixer().AllocateChannels(audioengine_detail::kFirstChannelCount);
    s.channelOwner.assign(audioengine_detail::kFirstChannelCount, -1);
    audioengine_detail::mixer().ChannelFinished(&audioengine_detail::onChannelFinished);
    s.open = true;
    // A program that ends without end() still closes the mixer and frees the cached sounds, before the cache
    // itself goes with the other static objects (registered after it was made, this runs before it is destroyed).
    static const bool endsAtExit = std::atexit([] { AudioEngine::end(); }) == 0;
    (void)endsAtExit;
    return true;
}

void AudioEngine::end() {
    audioengine_detail::State& s = audioengine_detail::state();
    if (!s.open) return;
    stopAll();
    uncacheAll();
    audioengine_detail::mixer().ChannelFinished(nullptr);
    if (Director* director = Director::getInstance(); director && director->getScheduler())
        director->getScheduler()->unschedule(audioengine_detail::kPumpKey, &audioengine_detail::state());
    audioengine_detail::mixer().CloseAudio();
    audioengine_detail::mixer().Quit();
    if (s.startedAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard<std::mutex> lock(audioengine_detail::finishedMutex());
        audioengine_detail::finishedChannels().clear();
    }
    s = audioengine_detail::State{};
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    audioengine_detail::State& s = audioengine_detail::state();
    std::string fullPath = resolve(filePath);
    if (fullPath.empty()) {
        logOnce("audio-missing:" + filePath, "AudioEngine: sound file not found: %s", filePath.c_str());
        return INVALID_AUDIO_ID;
    }
    if (!lazyInit()) return INVALID_AUDIO_ID;
    if (loop && s.musicOwner < 0) {
        audioengine_detail::Play play;
        if (audioengine_detail::streamMusic(fullPath, volume, play)) {
            const int id = s.nextId++;
            if (s.nextId < 0) s.nextId = 0;
            play.file = filePath;
            play.fullPath = fullPath;
            play.loop = true;
            play.volume = std::clamp(volume, 0.0f, 1.0f);
            s.plays[id] = std::move(play);
            s.musicOwner = id;
            return id;
        }
        // A file the stream reader refuses still plays decoded, below.
    }
    Mix_Chunk* chunk = audioengine_detail::loadChunk(filePath, fullPath);
    if (!chunk) return INVALID_AUDIO_ID;
    int channel = audioengine_detail::freeChannel();
    if (channel < 0) {
        logOnce("audio-channels", "AudioEngine: too many sounds at once");
        return INVALID_AUDIO_ID;
    }
    audioengine_detail::forgetFinished(channel);
    audioengine_detail::mixer().Volume(channel, audioengine_detail::mixVolume(volume));
    if (audioengine_detail::mixer().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logOnce("audio-play:" + filePath, "AudioEngine: can't play %s: %s", filePath.c_str(), Mix_GetError());
        return INVALID_AUDIO_ID;
    }
    int id = s.nextId++;
    if (s.nextId < 0) s.nextId = 0;
    audioengine_detail::Play play;
    play.file = filePath;
    play.fullPath = fullPath;
    play.channel = channel;
    play.loop = loop;
    play.volume = std::clamp(volume, 0.0f, 1.0f);
    s.plays[id] = std::move(play);
    s.channelOwner[static_cast<size_t>(channel)] = id;
    audioengine_detail::schedulePump();
    return id;
}

void AudioEngine::setVolume(int audioId, float volume) {
    if (audioengine_detail::Play* play = audioengine_detail::findPlay(audioId)) {
        play->volume = std::clamp(volume, 0.0f, 1.0f);
        if (play->channel == audioengine_detail::kMusicStream)
            audioengine_detail::mixer().VolumeMusic(audioengine_detail::mixVolume(play->volume));
        else audioengine_detail::mixer().Volume(play->channel, audioengine_detail::mixVolume(play->volume));
    }
}

float AudioEngine::getVolume(int audioId) {
    audioengine_detail::Play* play = audioengine_detail::findPlay(audioId);
    return play ? play->volume : 0.0f;
}

void AudioEngine::pause(int audioId) {
    audioengine_detail::Play* play = audioengine_detail::findPlay(audioId);
    if (!play || play->state != AudioState::PLAYING) return;
    if (play->channel == audioengine_detail::kMusicStream) audioengine_detail::mixer().PauseMusic();
    else audioengine_detail::mixer().Pause(play->channel);
    play->state = AudioState::PAUSED;
}

void AudioEngine::pauseAll() {
    for (auto& [id, play] : audioengine_detail::state().plays) pause(id);
}

void AudioEngine::resume(int audioId) {
    audioengine_detail::Play* play = audioengine_detail::findPlay(audioId);
    if (!play || play->state != AudioState::PAUSED) return;
    if (play->channel == audioengine_detail::kMusicStream) audioengine_detail::mixer().ResumeMusic();
    else audioengine_detail::mixer().Resume(play->channel);
    play->state = AudioState::PLAYING;
}

void AudioEngine::resumeAll() {
    for (auto& [id, play] : audioengine_detail::state().plays) resume(id);
}

void AudioEngine::stop(int audioId) { audioengine_detail::haltPlay(audioId); }

void AudioEngine::stopAll() {
    std::vector<int> ids;
    for (const auto& entry : audioengine_detail::state().plays) ids.push_back(entry.first);
    for (int id : ids) audioengine_detail::haltPlay(id);
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    audioengine_detail::Play* play = audioengine_detail::findPlay(audioId);
    return play ? play->state : AudioState::ERROR;
}

void AudioEngine::setFinishCallback(int audioId, const std::function<void(int, const std::string&)>& callback) {
    if (audioengine_detail::Play* play = audioengine_detail::findPlay(audioId)) play->finishCallback = callback;
}

void AudioEngine::preload(const std::string& filePath, const std::function<void(bool)>& callback) {
    bool loaded = false;
    std::string fullPath;
    if (resolve(filePath).empty())
        logOnce("audio-missing:" + filePath, "AudioEngine: sound file not found: %s", filePath.c_str());
    else if (lazyInit()) loaded = audioengine_detail::loadChunk(filePath, fullPath) != nullptr;
    if (callback) callback(loaded);
}

void AudioEngine::uncache(const std::string& filePath) {
    audioengine_detail::State& s = audioengine_detail::state();
    std::string fullPath = resolve(filePath);
    std::vector<int> ids;
    for (const auto& [id, play] : s.plays)
        if (play.fullPath == fullPath) ids.push_back(id);
    for (int id : ids) audioengine_detail::haltPlay(id);
    auto chunk = s.chunks.find(fullPath);
    if (chunk == s.chunks.end()) return;
    audioengine_detail::mixer().FreeChunk(chunk->second);
    s.chunks.erase(chunk);
}

void AudioEngine::uncacheAll() {
    audioengine_detail::State& s = audioengine_detail::state();
    stopAll();
    for (auto& [path, chunk] : s.chunks) audioengine_detail::mixer().FreeChunk(chunk);
    s.chunks.clear();
}

bool AudioEngine::waitForFinish(int maxMilliseconds) {
    std::unique_lock<std::mutex> lock(audioengine_detail::finishedMutex());
    return audioengine_detail::channelFinished().wait_for(lock, std::chrono::milliseconds(maxMilliseconds), [] {
        return !audioengine_detail::finishedChannels().empty();
    });
}

void AudioEngine::pump() {
    audioengine_detail::State& s = audioengine_detail::state();
    std::vector<int> channels;
    {
        std::lock_guard<std::mutex> lock(audioengine_detail::finishedMutex());
        channels.swap(audioengine_detail::finishedChannels());
    }
    // Take every finished play out first, then call back: a callback may start new sounds.
    std::vector<std::pair<int, audioengine_detail::Play>> finished;
    for (int channel : channels) {
        if (channel < 0 || static_cast<size_t>(channel) >= s.channelOwner.size()) continue;
        int id = s.channelOwner[static_cast<size_t>(channel)];
        if (id < 0) continue;
        auto it = s.plays.find(id);
        s.channelOwner[static_cast<size_t>(channel)] = -1;
        if (it == s.plays.end()) continue;
        finished.emplace_back(id, std::move(it->second));
        s.plays.erase(it);
    }
    for (auto& [id, play] : finished)
        if (play.finishCallback) play.finishCallback(id, play.file);
}

}  // namespace engine

#include "engine/audio/AudioSystem.h"
#include "engine/audio/TrackFrames.h"

#include <cctype>

#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/MusicComposer.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/audio/WavEncoder.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
constexpr int MixChannels = 24;
constexpr std::size_t PlayedHistory = 256;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// While the sound libraries probe for a device, what they print to the terminal (ALSA's "cannot find
// card" lines on a machine without sound) goes nowhere: the outcome is logged instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered must reach the real terminal before the descriptor is swapped, or
        // it would be lost with the probe's output.
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor could be saved, since otherwise the destructor
        // would have nothing to restore. The change holds for the whole process, so what other
        // threads print to stderr meanwhile is dropped too.
        if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Flushed while the descriptor still points at /dev/null, so leftovers of the probe don't
        // appear after the restore.
        std::fflush(stderr);
        if (_saved >= 0) {
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

// Gives back a JSON object or nothing, so the bank loaders can call find on the result without
// checking its type. The false argument turns parse exceptions off; broken text comes back as a
// discarded value instead.
std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Log::Warning("Audio bank not found: " + path);
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Audio bank is not valid JSON: " + path);
        return std::nullopt;
    }
    return json;
}
} // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // The worker finishes the task it is on, then drops the rest of the queue and leaves. It is
    // joined before Close because its tasks use this object's members.
    _stopWorker = true;
    if (_worker.joinable()) _worker.join();
    Close();
    // Close does this only when a mixer was open. After a failed opening the release thread may
    // still be running, and destroying a joinable std::thread ends the program.
    FinishDriverRelease();
}

// Tries one opening with whatever driver SDL picks now. On success one count of the audio
// subsystem is held until Close drops it; on failure the count is handed to the background
// release. A release still pending from an earlier try is finished first, so that shutdown and
// start of the driver don't overlap.
bool AudioSystem::TryOpenMixer() {
    FinishDriverRelease();
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The text is copied before the release and set again afterwards, because shutting the
        // driver down can replace it and Open reads the reason from SDL_GetError.
        const std::string error = SDL_GetError();
        ReleaseDriverInBackground();
        SDL_SetError("%s", error.c_str());
        return false;
    }
    return true;
}

void AudioSystem::ReleaseDriverInBackground() {
    // Only the driver is shut down there (nothing else of SDL is touched); the subsystem's count
    // is dropped on this thread once that is done.
    _subsystemToRelease = true;
    try {
        _driverRelease = std::thread([] { SDL_AudioQuit(); });
    } catch (const std::system_error&) {
        // No thread could be started: the driver is shut down here, at the price of the wait.
        // _subsystemToRelease is already set, so the count is still dropped later.
        SDL_AudioQuit();
    }
}

// Joins the release thread, then drops the count that the failed opening left behind. The flag is
// cleared first and the join is skipped without a thread, so repeated calls do nothing.
void AudioSystem::FinishDriverRelease() {
    if (_driverRelease.joinable()) _driverRelease.join();
    if (_subsystemToRelease) {
        _subsystemToRelease = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO); // the driver is already down: only the count drops
    }
}

AudioSystem& AudioSystem::Instance() {
    static AudioSystem instance;
    return instance;
}

AudioSystem::Output AudioSystem::Open() {
    // Noted before the early returns, so that an Open made while both switches are off is carried
    // out by FollowSwitches later.
    _openWanted = true;
    // Silent also returns here: a failed opening isn't tried again at each call, only after Close
    // has set the state back to Closed.
    if (_output != Output::Closed) return _output;
    if (!_soundEnabled && !_musicEnabled) return _output; // opened when a switch comes on
    const char* named = SDL_getenv("SDL_AUDIODRIVER");
    const std::string requested = named != nullptr ? named : "";
    bool opened = TryOpenMixer();
    std::string reason = opened ? "" : SDL_GetError();
    // A request for "dummy" gets no second try, since the caller asked for that driver and no
    // other. The override priority is needed because a hint of lower priority gives way to the
    // environment variable.
    if (!opened && !requested.empty() && requested != "dummy") {
        // A driver named in the environment that is missing: let SDL pick a real one instead.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "", SDL_HINT_OVERRIDE);
        opened = TryOpenMixer();
        // Lets the environment variable count again for later openings; the override was meant for
        // this try alone.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) reason = SDL_GetError();
    }
    if (!opened) {
        // No sound card: no mixer at all (a dummy device would mix silence many times a second).
        // Everything keeps its state; asking for SDL's dummy driver by name still opens it.
        Log::Info("No sound device (" + reason + "); audio is silent");
        _output = Output::Silent;
        return _output;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _output = driver != nullptr && std::string(driver) == "dummy" ? Output::DummyDevice : Output::Device;
    int frequency = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may not grant the 44100 Hz stereo asked for, so the real values are read back.
    // They have to be stored before the music hook is set below, because MixCallback reads format
    // and channel count without a lock.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        if (frequency != _sampleRate) {
            // Everything generated so far has the wrong rate.
            FreeChunks();
            for (auto& [name, item] : _items) item.Generated = false;
            // The worker reads both collections. With the names gone from them, the tasks queued
            // at the end of Open render each sound at the new rate instead of skipping it.
            std::lock_guard lock(_workMutex);
            _prepared.clear();
            _generatedNames.clear();
        }
        _sampleRate = frequency;
        _deviceFormat = format;
        _deviceChannels = channels;
    }
    // Set ahead of the hook so the first callback already mixes at the device's rate. Track tasks
    // ask the player for this rate as well.
    _music.SetSampleRate(_sampleRate);
    Mix_AllocateChannels(MixChannels);
    Mix_HookMusic(&AudioSystem::MixCallback, this);
    PrepareSoundsInBackground();
    return _output;
}

// Takes the mixer down in the reverse order of Open. The hook goes first so the audio thread stops
// calling into this object, then channels are halted before their chunks are freed.
// SDL_QuitSubSystem matches the SDL_InitSubSystem of the successful try. From Silent or Closed
// only the bookkeeping is reset.
void AudioSystem::Close() {
    _openWanted = false;
    if (_output == Output::Device || _output == Output::DummyDevice) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        FreeChunks();
        Mix_CloseAudio();
        FinishDriverRelease();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The chunks are gone, so each item has to count as not made, or the next Open would leave it
    // without sound. Bytes in _prepared stay: they were never loaded and can still be used if the
    // next device has the same rate.
    for (auto& [name, item] : _items) item.Generated = false;
    {
        std::lock_guard lock(_workMutex);
        _generatedNames.clear();
    }
    _output = Output::Closed;
}

// Leaves Generated as it is. Callers that keep the items must clear it themselves, because
// Generate returns at once for a marked item and PlaySound would find no variants.
void AudioSystem::FreeChunks() {
    for (auto& [name, item] : _items) {
        for (Mix_Chunk* chunk : item.Variants) Mix_FreeChunk(chunk);
        item.Variants.clear();
    }
}

// Adds an item or replaces the one of that name. The old item's chunks, prepared bytes and
// generated mark are all dropped, since any of them would make the new generator look already
// rendered. Nothing is rendered here: that happens at PrepareSoundsInBackground, PrepareSounds or
// the first play.
void AudioSystem::AddSound(const std::string& name, SoundGenerator generator, const SoundItemSettings& settings) {
    auto it = _items.find(name);
    if (it != _items.end()) {
        for (Mix_Chunk* chunk : it->second.Variants) Mix_FreeChunk(chunk);
        _items.erase(it);
    }
    {
        std::lock_guard lock(_workMutex);
        _prepared.erase(name);
        _generatedNames.erase(name);
    }
    Item item;
    item.Generator = std::move(generator);
    item.Settings = settings;
    _items.emplace(name, std::move(item));
}

bool AudioSystem::HasSound(const std::string& name) const { return _items.count(name) > 0; }

std::vector<std::string> AudioSystem::SoundNames() const {
    std::vector<std::string> names;
    for (const auto& [name, item] : _items) names.push_back(name);
    return names;
}

// Renders the clip once and resamples it into evenly spaced pitches, each encoded as WAV. With
// PitchVariation 0.1 and three variants the ratios are 0.9, 1.0 and 1.1, and the middle one uses
// the clip unchanged. A single variant gets ratio 1, which also avoids dividing by count - 1. It
// is static and works on its arguments alone, so the worker and the main thread can both call it
// without the lock.
AudioSystem::Variants AudioSystem::RenderVariants(const SoundGenerator& generator, const SoundItemSettings& settings,
                                                  int sampleRate) {
    Variants variants;
    if (!generator) return variants;
    const AudioClip clip = generator(sampleRate);
    const int count = settings.PitchVariation > 0.0f ? std::max(1, settings.PitchVariants) : 1;
    for (int v = 0; v < count; ++v) {
        const float ratio = count == 1 ? 1.0f : 1.0f + settings.PitchVariation * (2.0f * v / (count - 1) - 1.0f);
        variants.push_back(WavEncoder::Encode(ratio == 1.0f ? clip : SoundSynthesizer::Resample(clip, ratio)));
    }
    return variants;
}

void AudioSystem::Generate(const std::string& name, Item& item) {
    if (item.Generated) return;
    // Marked before the work, so an item whose generator or loading yields nothing isn't tried
    // again at each play.
    item.Generated = true;
    const bool audible = _output == Output::Device || _output == Output::DummyDevice;
    if (!audible) return;
    const auto start = std::chrono::steady_clock::now();
    Variants variants;
    bool prepared = false;
    {
        // Marking the name and taking the prepared bytes happen under one lock. The worker checks
        // the same mark before storing, so a render that finishes too late is thrown away rather
        // than kept unused.
        std::lock_guard lock(_workMutex);
        _generatedNames.insert(name);
        if (auto it = _prepared.find(name); it != _prepared.end()) {
            variants = std::move(it->second);
            _prepared.erase(it);
            prepared = true;
        }
    }
    // Rendered outside the lock, on the calling thread, because the worker hasn't delivered yet.
    // This is the slow path of a first play.
    if (!prepared) variants = RenderVariants(item.Generator, item.Settings, _sampleRate);
    for (const auto& bytes : variants) {
        // The stream reads straight from bytes, which must live until the load returns. The last
        // argument closes the stream; the chunk holds its own converted samples, so the WAV bytes
        // can go when this method ends.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (chunk) item.Variants.push_back(chunk);
        else Log::Warning(std::string("Sound could not be loaded: ") + Mix_GetError());
    }
    std::lock_guard lock(_workMutex);
    // Bytes taken from the worker were counted there already; only a render made here is added.
    if (!prepared) {
        _stats.SoundMilliseconds += MillisecondsSince(start);
        ++_stats.SoundsGenerated;
    }
}

// Queues one task for each item not generated. It may be called again after more items are added:
// tasks for names already prepared or loaded return at their first check.
void AudioSystem::PrepareSoundsInBackground() {
    if (_output != Output::Device && _output != Output::DummyDevice) return;
    for (auto& [name, item] : _items) {
        if (item.Generated) continue;
        // Everything the task needs is copied into it, because _items belongs to the main thread
        // and may change before the worker gets there.
        Enqueue([this, name = name, generator = item.Generator, settings = item.Settings, rate = _sampleRate] {
            {
                // Held for the check alone. Keeping the lock through the render would stall a
                // PlaySound that needs it.
                std::lock_guard lock(_workMutex);
                if (_generatedNames.count(name) || _prepared.count(name)) return;
            }
            const auto start = std::chrono::steady_clock::now();
            Variants variants = RenderVariants(generator, settings, rate);
            std::lock_guard lock(_workMutex);
            _stats.SoundMilliseconds += MillisecondsSince(start);
            ++_stats.SoundsGenerated;
            // The main thread may have needed it meanwhile and made its own.
            if (!_generatedNames.count(name)) _prepared[name] = std::move(variants);
        });
    }
}

bool AudioSystem::PlaySound(const std::string& name, float volume) {
    if (!_soundEnabled) return false;
    auto it = _items.find(name);
    if (it == _items.end()) {
        if (_warnedMissing.insert(name).second) Log::Warning("Sound item not found: " + name);
        return false;
    }
    // Noted before rendering and mixing, so a play counts as accepted on a machine without a
    // device as well.
    _played.push_back(name);
    if (_played.size() > PlayedHistory) _played.pop_front();
    Item& item = it->second;
    Generate(name, item);
    if (item.Variants.empty()) return true; // silent output
    std::uniform_int_distribution<std::size_t> pick(0, item.Variants.size() - 1);
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    Mix_Chunk* chunk = item.Variants[pick(_variation)];
    // Item volume, random spread, global volume and the caller's factor multiply, and the product
    // is clamped. With 0.8, a variation of 0.1 at spread 0.5, global 0.5 and factor 1 the level is
    // 0.8 * 1.05 * 0.5 = 0.42, which becomes 54 of SDL_mixer's 128.
    const float level = std::clamp(
        item.Settings.Volume * (1.0f + item.Settings.VolumeVariation * spread(_variation)) * _soundVolume * volume, 0.0f, 1.0f);
    // Takes the first free channel. With all 24 busy the result is -1 and this play is dropped,
    // though the method still returns true.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Set on the channel, not on the chunk, because several channels can play the same chunk at
    // different levels. A channel keeps its volume from the sound before, so it has to be set at
    // each play.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    return true;
}

// Blocks the caller until each item is loaded. What the worker has prepared is just picked up; the
// rest is rendered here.
double AudioSystem::PrepareSounds() {
    const auto start = std::chrono::steady_clock::now();
    for (auto& [name, item] : _items) Generate(name, item);
    return MillisecondsSince(start);
}

void AudioSystem::AddTrack(const MusicTrack& track) {
    std::lock_guard lock(_workMutex);
    _trackRecipes[track.Name] = track;
}

void AudioSystem::AddPlaylist(const MusicPlayer::Playlist& playlist) { _music.AddPlaylist(playlist); }

bool AudioSystem::HasPlaylist(const std::string& name) const { return _music.HasPlaylist(name); }

bool AudioSystem::PlayMusic(const std::string& playlist) {
    auto list = _music.GetPlaylist(playlist);
    if (!list || list->Tracks.empty()) {
        Log::Warning("Music playlist not found: " + playlist);
        return false;
    }
    // Without an open mixer no track is rendered, but the player still takes the playlist as
    // current. FollowSwitches asks for its tracks if a switch opens the device later.
    if (_output == Output::Device || _output == Output::DummyDevice) RequestTracks(list->Tracks);
    return _music.Play(playlist);
}

void AudioSystem::PauseMusic() { _music.Pause(); }
void AudioSystem::ResumeMusic() { _music.Resume(); }
void AudioSystem::StopMusic() { _music.Stop(); }
std::optional<std::string> AudioSystem::CurrentPlaylist() const { return _music.CurrentPlaylist(); }
bool AudioSystem::IsMusicPaused() const { return _music.IsPaused(); }
bool AudioSystem::IsMusicPlaying() const { return _music.CurrentPlaylist().has_value() && !_music.IsPaused(); }

void AudioSystem::RequestTracks(const std::vector<std::string>& names) {
    std::vector<MusicTrack> tracks;
    {
        std::lock_guard lock(_workMutex);
        for (const auto& name : names) {
            auto it = _trackRecipes.find(name);
            if (it != _trackRecipes.end() && _requested.insert(name).second) tracks.push_back(it->second);
        }
    }
    for (auto& track : tracks) {
#ifdef __EMSCRIPTEN__
        // The page keeps no cache and has one thread: each track is made a chord (or a stretch of its
        // room) per turn of the browser's loop, so the frames and the touches go on in between.
        MakeTrackInPieces(std::make_shared<MusicComposer::Job>(track, _music.SampleRate()), track.Name);
        continue;
#endif
        Enqueue([this, track = std::move(track)] {
            const int rate = _music.SampleRate();
            const std::filesystem::path cached = CachedTrackPath(track, rate);
            // A track made before is streamed from the cache; else made once, written to the cache and
            // streamed from there, so no track is held in memory whole.
            if (!cached.empty()) {
                if (auto frames = SoundFileFrames::Open(cached.string(), rate)) {
                    _music.AddTrack(track.Name, std::shared_ptr<TrackFrames>(std::move(frames)));
                    return;
                }
            }
            const auto start = std::chrono::steady_clock::now();
            auto clip = std::make_shared<AudioClip>(MusicComposer::Render(track, rate));
            {
                std::lock_guard lock(_workMutex);
                _stats.MusicMilliseconds += MillisecondsSince(start);
                ++_stats.TracksGenerated;
            }
            if (!cached.empty()) {
                std::error_code error;
                std::filesystem::create_directories(cached.parent_path(), error);
                const std::filesystem::path part = cached.string() + ".part";
                if (SoundFileFrames::WriteFlac(*clip, part.string())) {
                    std::filesystem::rename(part, cached, error);
                    if (!error) {
                        if (auto frames = SoundFileFrames::Open(cached.string(), rate)) {
                            _music.AddTrack(track.Name, std::shared_ptr<TrackFrames>(std::move(frames)));
                            return;
                        }
                    }
                }
                std::filesystem::remove(part, error);
                Log::Info("Music cache not written: " + cached.string() + "; the track is kept in memory");
            }
            _music.AddTrack(track.Name, std::move(clip));
        });
    }
}

void AudioSystem::SetMusicCacheFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(_workMutex);
    _musicCache = folder;
}

// Builds the cache file's path, or an empty one when no folder is set, which callers take as
// "don't cache". Runs on the worker, so folder and key are copied under the lock and the hashing
// is done after it.
std::filesystem::path AudioSystem::CachedTrackPath(const MusicTrack& track, int sampleRate) const {
    std::string key;
    std::filesystem::path folder;
    {
        std::lock_guard lock(_workMutex);
        if (_musicCache.empty()) return {};
        folder = _musicCache;
        auto it = _trackKeys.find(track.Name);
        key = it != _trackKeys.end() ? it->second : track.Name;
    }
    // The recipe, the rate and the generator's version name the file: any change makes a new one.
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : key + "|" + std::to_string(sampleRate) + "|" + std::to_string(MusicGeneratorVersion)) {
        // Xor with the byte, then multiply, wrapping at 64 bits. Written out here because
        // std::hash needn't give the same value in another run, and the file names must. Changing
        // either constant orphans the cached files.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminator; %016llx pads with zeros, so the length is fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    std::string name;
    // Characters that could trouble a file name become underscores: "Night Walk #2" turns into
    // "Night_Walk__2". Names that become equal this way are still told apart by the hash.
    for (const char c : track.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return folder / (name + "-" + hex + ".flac");
}

void AudioSystem::Enqueue(std::function<void()> task) {
    std::unique_lock lock(_workMutex);
    _queue.push_back(std::move(task));
    if (_workerBusy) return; // the running worker takes it
    _workerBusy = true;
    lock.unlock();
#ifdef __EMSCRIPTEN__
    emscripten_async_call(&AudioSystem::WorkInBrowser, this, 0);
#else
    if (_worker.joinable()) _worker.join();
    _worker = std::thread(&AudioSystem::Worker, this);
#endif
}

#ifdef __EMSCRIPTEN__
void AudioSystem::MakeTrackInPieces(std::shared_ptr<MusicComposer::Job> job, std::string name) {
    Enqueue([this, job = std::move(job), name = std::move(name)]() mutable {
        const auto start = std::chrono::steady_clock::now();
        const bool more = job->Step();
        {
            std::lock_guard lock(_workMutex);
            _stats.MusicMilliseconds += MillisecondsSince(start);
            if (!more) ++_stats.TracksGenerated;
        }
        if (more) MakeTrackInPieces(std::move(job), std::move(name));
        else _music.AddTrack(name, std::make_shared<AudioClip>(job->Take()));
    });
}

// The page has one thread: the work runs a task per turn of the browser's event loop, between frames.
void AudioSystem::WorkInBrowser(void* self) {
    auto* audio = static_cast<AudioSystem*>(self);
    std::function<void()> task;
    {
        std::lock_guard lock(audio->_workMutex);
        if (audio->_queue.empty() || audio->_stopWorker) {
            audio->_queue.clear();
            audio->_workerBusy = false;
            return;
        }
        task = std::move(audio->_queue.front());
        audio->_queue.pop_front();
    }
    task();
    emscripten_async_call(&AudioSystem::WorkInBrowser, audio, 0);
}
#endif

// Runs tasks in order until the queue is empty, then ends the thread instead of sleeping. Finding
// the queue empty and clearing _workerBusy are one step under the lock, which Enqueue relies on.
void AudioSystem::Worker() {
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard lock(_workMutex);
            if (_queue.empty() || _stopWorker) {
                _queue.clear();
                _workerBusy = false;
                _workDone.notify_all();
                return;
            }
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        // Run without the lock, because tasks take _workMutex themselves.
        task();
    }
}

// Returns at once when no worker runs. It must not be called from a task: the worker stays busy
// until the queue is drained, so the wait would never end.
void AudioSystem::WaitForGeneration() {
    std::unique_lock lock(_workMutex);
    _workDone.wait(lock, [this] { return !_workerBusy; });
}

void AudioSystem::SetSoundEnabled(bool enabled) {
    _soundEnabled = enabled;
    // Cuts off sounds in progress. Music is untouched, since it comes through the hook and uses no
    // channel.
    if (!enabled && (_output == Output::Device || _output == Output::DummyDevice)) Mix_HaltChannel(-1);
    FollowSwitches();
}

void AudioSystem::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    _music.SetMuted(!enabled);
    FollowSwitches();
}

void AudioSystem::FollowSwitches() {
    const bool open = _output == Output::Device || _output == Output::DummyDevice;
    if (!_soundEnabled && !_musicEnabled && open) {
        // Nothing to hear: no mixer thread at all until a switch comes on again.
        const bool wanted = _openWanted;
        // Close clears _openWanted, as it can't tell this call from a caller's. The saved value is
        // put back so the next switch opens the device again.
        Close();
        _openWanted = wanted;
    } else if ((_soundEnabled || _musicEnabled) && _output == Output::Closed && _openWanted) {
        Open();
        // A playlist started while the device was closed had no tracks requested, so that is made
        // up for here. Tracks requested earlier are skipped.
        if (auto playlist = _music.GetPlaylist(_music.CurrentPlaylist().value_or("")))
            RequestTracks(playlist->Tracks);
    }
}

void AudioSystem::SetSoundVolume(float volume) { _soundVolume = std::clamp(volume, 0.0f, 1.0f); }
void AudioSystem::SetMusicVolume(float volume) { _music.SetVolume(volume); }

// Adds each entry that parses and skips the others, so one bad sound doesn't cost the bank.
// Rendering is queued once after the loop.
bool AudioSystem::LoadSoundBank(const std::string& path) {
    auto json = ReadJson(path);
    if (!json) return false;
    auto sounds = json->find("Sounds");
    if (sounds == json->end() || !sounds->is_array()) {
        Log::Warning("Audio bank has no Sounds: " + path);
        return false;
    }
    for (const auto& entry : *sounds) {
        std::string error;
        auto recipe = SoundSynthesizer::Parse(entry, error);
        if (!recipe) {
            Log::Warning("Skipping sound in " + path + ": " + error);
            continue;
        }
        SoundItemSettings settings;
        settings.Volume = recipe->Volume;
        settings.VolumeVariation = recipe->VolumeVariation;
        settings.PitchVariation = recipe->PitchVariation;
        // The recipe is captured by value: the generator runs later, often on the worker, when the
        // loop's variable is gone.
        AddSound(recipe->Name, [r = *recipe](int rate) { return SoundSynthesizer::Render(r, rate); }, settings);
    }
    PrepareSoundsInBackground();
    return true;
}

// Tracks are read before playlists, because a playlist keeps only names with a known recipe.
// Either section may be missing, and the result is still true.
bool AudioSystem::LoadMusicBank(const std::string& path) {
    auto json = ReadJson(path);
    if (!json) return false;
    if (auto tracks = json->find("Tracks"); tracks != json->end() && tracks->is_array()) {
        for (const auto& entry : *tracks) {
            std::string error;
            auto track = MusicComposer::Parse(entry, error);
            if (!track) {
                Log::Warning("Skipping track in " + path + ": " + error);
                continue;
            }
            AddTrack(*track);
            // Taken after AddTrack has returned, since that call locks the same mutex.
            std::lock_guard lock(_workMutex);
            // The parsed entry is written back as compact text with sorted keys, so new spacing or
            // key order in the bank keeps the cached file, while a changed value gives it another
            // name.
            _trackKeys[track->Name] = entry.dump();
        }
    }
    if (auto lists = json->find("Playlists"); lists != json->end() && lists->is_array()) {
        for (const auto& entry : *lists) {
            if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string()) {
                Log::Warning("Skipping playlist without a Name in " + path);
                continue;
            }
            MusicPlayer::Playlist list;
            list.Name = entry["Name"].get<std::string>();
            list.Crossfade = entry.value("Crossfade", 2.0f);
            list.FadeIn = entry.value("FadeIn", 1.0f);
            if (auto tracks = entry.find("Tracks"); tracks != entry.end() && tracks->is_array()) {
                std::lock_guard lock(_workMutex);
                for (const auto& t : *tracks) {
                    // An unknown name is dropped and the rest of the playlist kept; the list is
                    // skipped only when no track is left.
                    if (t.is_string() && _trackRecipes.count(t.get<std::string>())) list.Tracks.push_back(t.get<std::string>());
                    else Log::Warning("Playlist " + list.Name + " names an unknown track " + t.dump());
                }
            }
            if (list.Tracks.empty()) {
                Log::Warning("Skipping playlist " + list.Name + " without tracks");
                continue;
            }
            AddPlaylist(list);
        }
    }
    return true;
}

AudioSystem::Stats AudioSystem::GenerationStats() const {
    std::lock_guard lock(_workMutex);
    return _stats;
}

std::vector<std::string> AudioSystem::PlayedSounds() const { return {_played.begin(), _played.end()}; }
void AudioSystem::ClearPlayedSounds() { _played.clear(); }

// Runs the generator afresh on the calling thread and returns the plain clip, without pitch
// variants or volume. It needs no open device.
std::optional<AudioClip> AudioSystem::RenderSound(const std::string& name) const {
    auto it = _items.find(name);
    if (it == _items.end() || !it->second.Generator) return std::nullopt;
    return it->second.Generator(_sampleRate);
}

std::optional<AudioClip> AudioSystem::RenderTrack(const std::string& name) const {
    // Held through the whole render, which keeps the recipe in place but makes the worker wait
    // when it next needs the lock.
    std::lock_guard lock(_workMutex);
    auto it = _trackRecipes.find(name);
    if (it == _trackRecipes.end()) return std::nullopt;
    return MusicComposer::Render(it->second, _sampleRate);
}

// Called by SDL_mixer on its audio thread to fill one block. The player renders stereo floats into
// _mixBuffer, which are then converted to the device's format and channel count. Close removes the
// hook before this object's state goes away.
void AudioSystem::MixCallback(void* self, std::uint8_t* stream, int length) {
    auto* audio = static_cast<AudioSystem*>(self);
    const int channels = std::max(1, audio->_deviceChannels);
    const int bytesPerSample = SDL_AUDIO_BITSIZE(audio->_deviceFormat) / 8;
    // The format is 0 until a device has been queried, which gives 0 bytes and would divide by
    // zero below.
    if (bytesPerSample <= 0) {
        std::fill(stream, stream + length, std::uint8_t{0});
        return;
    }
    // The length is in bytes: 4096 bytes of 16-bit stereo are 4096 / (2 * 2) = 1024 frames.
    const int frames = length / (bytesPerSample * channels);
    auto& buffer = audio->_mixBuffer;
    // Grows and never shrinks, so memory is allocated on the audio thread only for the first block
    // or a larger one.
    if (buffer.size() < static_cast<std::size_t>(frames) * 2) buffer.resize(static_cast<std::size_t>(frames) * 2);
    audio->_music.Render(buffer.data(), frames);
    if (audio->_deviceFormat == AUDIO_S16SYS) {
        auto* out = reinterpret_cast<Sint16*>(stream);
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                // A mono device gets the left channel alone; channels past the second stay silent.
                const float s = c < 2 ? buffer[2 * i + (channels == 1 ? 0 : c)] : 0.0f;
                // The clamp comes first because a sum above 1 wouldn't fit 16 bits and would wrap
                // to the opposite sign, heard as a loud crackle.
                out[i * channels + c] = static_cast<Sint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            }
        }
    } else if (audio->_deviceFormat == AUDIO_F32SYS) {
        auto* out = reinterpret_cast<float*>(stream);
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) out[i * channels + c] = c < 2 ? buffer[2 * i + (channels == 1 ? 0 : c)] : 0.0f;
    } else {
        // Other sample formats have no conversion here, so the block is filled with zeros.
        std::fill(stream, stream + length, std::uint8_t{0});
    }
}

} // namespace Engine

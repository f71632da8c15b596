// The music cache and the song that plays now.
#include "game/music.h"

#include "game/game_reset.h"
#include "game/text.h"

std::vector<std::shared_ptr<PrecachedMusic>> MusicCache;
std::string CurrentMusicPath;
Sound CurrentMusicSound;
Channel CurrentMusicChannel;

Channel MusicChannel;
double MusicVolume = 1.0;
double SavedMusicVolume = 1.0;
Channel SoundChannel;
double SoundVolume = 0.3;
double SavedSoundVolume = 0.3;

static const char* const MusicFolder = "Music";

static bool IsCached(const std::string& path) {
  for (const auto& entry : MusicCache)
    if (entry->Path == path) return true;
  return false;
}

// Only regular files are handed to the decoder: a folder whose name happens
// to hold "ogg" is skipped. A file that does not decode, or that the platform
// refuses to decode (too long, or asking the decoder for more than it is
// given, named on standard error), is cached as none, so it is not tried again.
void PrecacheMusic(int oneOnly) {
  for (const std::string& name : ListFolder(MusicFolder)) {
    if (ToLowerCase(name).find("ogg") == std::string::npos) continue;
    const std::string path = std::string(MusicFolder) + "/" + name;
    if (IsCached(path) || PathKind(path) != 1) continue;
    auto entry = std::make_shared<PrecachedMusic>();
    entry->Path = path;
    entry->Music = LoadSoundClip(path, 1);
    MusicCache.push_back(entry);
    if (oneOnly != 0) return;
  }
}

Sound FindPrecachedMusic(const std::string& path) {
  const std::string wanted = ToLowerCase(path);
  for (const auto& entry : MusicCache)
    if (ToLowerCase(entry->Path) == wanted) return entry->Music;
  return nullptr;
}

// A song asked for again while it plays goes on where it is; asked for after
// it stopped or while paused, it starts again from the beginning.
Channel PlayMusic(const std::string& path) {
  if (path == CurrentMusicPath && ChannelBusy(CurrentMusicChannel)) {
    SetChannelLevel(CurrentMusicChannel, 1.0);
    return CurrentMusicChannel;
  }
  if (CurrentMusicSound) HaltChannel(CurrentMusicChannel);
  if (path != CurrentMusicPath) {
    CurrentMusicPath = path;
    CurrentMusicSound = FindPrecachedMusic(path);
  }
  CurrentMusicChannel = CurrentMusicSound ? StartSound(CurrentMusicSound) : Channel{};
  return CurrentMusicChannel;
}

int MusicNameDiffers(const std::string& path) { return path != CurrentMusicPath ? 1 : 0; }

void PlayEffect(const Sound& sound) {
  SoundChannel = StartSound(sound);
  if (SoundChannel) SetChannelLevel(SoundChannel, SoundVolume);
}

namespace {
void ResetMusicState() {
  MusicCache.clear();
  CurrentMusicPath.clear();
  CurrentMusicSound.reset();
  CurrentMusicChannel = Channel{};
  MusicChannel = Channel{};
  MusicVolume = 1.0;
  SavedMusicVolume = 1.0;
  SoundChannel = Channel{};
  SoundVolume = 0.3;
  SavedSoundVolume = 0.3;
}
const GameStateReset musicReset(ResetMusicState);
}  // namespace

// The music cache: every song of the Music folder, loaded once at start-up,
// and the song that plays now; and the channels and levels of music and
// sound effects that the screens pause, resume, stop and adjust.
#pragma once
#include "game/records.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

extern std::vector<std::shared_ptr<PrecachedMusic>> MusicCache;   // in loading order
extern std::string CurrentMusicPath;   // the path PlayMusic was last asked for
extern Sound CurrentMusicSound;        // the cached song found for it
extern Channel CurrentMusicChannel;    // where PlayMusic last started it

extern Channel MusicChannel;       // the channel the game pauses, resumes and stops
extern double MusicVolume;         // 0.0 to 1.0 in steps of 0.1
extern double SavedMusicVolume;
extern Channel SoundChannel;       // the last sound effect started
extern double SoundVolume;         // 0.3 at start
extern double SavedSoundVolume;

// Loads the regular files of "Music" whose lower-cased name holds "ogg";
// with oneOnly set, at most one new file per call.
void PrecacheMusic(int oneOnly);
Sound FindPrecachedMusic(const std::string& path);   // letter case ignored
Channel PlayMusic(const std::string& path);          // leaves a song that still plays alone
int MusicNameDiffers(const std::string& path);       // 1 when path is not CurrentMusicPath

// Starts a sound effect on a fresh channel, keeps it in SoundChannel and
// gives it SoundVolume.
void PlayEffect(const Sound& sound);

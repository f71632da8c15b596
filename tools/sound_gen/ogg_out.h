// Writing rendered audio as Ogg Vorbis (stereo, 44.1 kHz) with libvorbisenc.
// The stream serial number is fixed, so the same samples give the same file.
#pragma once
#include "synth.h"
#include <string>

// quality is libvorbisenc's VBR quality (-0.1 .. 1.0). False when the file
// cannot be written.
bool WriteOgg(const std::string& path, const StereoBuffer& audio, float quality);

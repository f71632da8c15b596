// The four songs: composed as patterns for the sequencer and rendered so that
// each loops without a seam.
#pragma once
#include <string>

// Renders Title.ogg, Song1.ogg, Song2.ogg and Song3.ogg into `folder`.
bool WriteSongs(const std::string& folder);

// The table of built-in files that the build generates from assets/:
// one entry per picture or sound, ended by an entry whose name is null.
#pragma once

struct BuiltInFileEntry {
  const char* name;             // "Images/Font.png", "Sfx/Jump.ogg"
  const unsigned char* begin;
  const unsigned char* end;
};

const BuiltInFileEntry* BuiltInFileTable();

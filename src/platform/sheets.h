#pragma once
// The pictures built into the executable from assets/*.png.
#include <string>

#include "platform/picture.h"

struct TEmbeddedFile {
  const char* Name;  // file name without ".png"
  const unsigned char* Begin;
  const unsigned char* End;
};

// The decoded picture of that name; throws std::runtime_error when the program has no such picture.
const TPicture& Sheet(const std::string& name);

// The undecoded PNG of that name built into the program, or nullptr.
const TEmbeddedFile* EmbeddedPicture(const std::string& name);

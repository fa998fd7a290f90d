// Internal to the stand-in platform: the PNG encoder of the PNG document
// device. Charts are long runs of a few colours: an image of at most 256
// colours is written with a palette, any other as 8-bit RGB; every row is
// filtered by its difference to the row above and the rows are deflated for
// runs, which keeps the file small at a fraction of the general encoder's
// time. Decoded, the file gives the pixels exactly.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/os2def.h"

// A text chunk: its keyword (1 to 79 Latin-1 characters) and its text in
// UTF-8, written as tEXt where Latin-1 holds it and as iTXt otherwise.
typedef std::pair<std::string, std::string> GpiPngText;

// Encodes `height` rows of `width` pixels (0xAARRGGBB, the alpha ignored;
// row y starts at pixels + y * rowPixels) into *file, with the resolution
// in pels per metre (none when 0) and the text chunks in order. False when
// memory runs out or the sizes are not valid.
bool GpiEncodePng(const uint32_t* pixels, LONG width, LONG height, LONG rowPixels, LONG pelsPerMetre,
                  const std::vector<GpiPngText>& texts, std::string* file);

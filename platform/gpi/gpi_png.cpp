// The PNG encoder of the document devices, on zlib.
#include "platform/gpi/internal/gpi_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int PALETTE_MAX = 256;
constexpr BYTE COLOR_TYPE_RGB = 2;
constexpr BYTE COLOR_TYPE_PALETTE = 3;
constexpr BYTE FILTER_UP = 2;

void PutWord(std::string* file, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  file->append(bytes, 4);
}

void PutChunk(std::string* file, const char type[4], const std::string& data) {
  PutWord(file, static_cast<uint32_t>(data.size()));
  size_t start = file->size();
  file->append(type, 4);
  file->append(data);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file->data() + start), static_cast<uInt>(file->size() - start));
  PutWord(file, static_cast<uint32_t>(crc));
}

std::string Words(std::initializer_list<uint32_t> values) {
  std::string data;
  for (uint32_t value : values) PutWord(&data, value);
  return data;
}

// The image's colours, sorted, when there are at most PALETTE_MAX of them;
// empty otherwise. A small open hash of the colours seen keeps the pass to
// one look-up a pixel, and a run of one colour costs one comparison.
std::vector<uint32_t> FindPalette(const uint32_t* pixels, LONG width, LONG height, LONG rowPixels) {
  constexpr size_t slotCount = 1024;  // a power of two, four times the palette
  uint32_t slots[slotCount];
  bool used[slotCount] = {};
  int count = 0;
  uint32_t last = 0;
  bool haveLast = false;
  for (LONG y = 0; y < height; y++) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * rowPixels;
    for (LONG x = 0; x < width; x++) {
      uint32_t color = row[x] & 0xFFFFFF;
      if (haveLast && color == last) continue;
      last = color;
      haveLast = true;
      size_t slot = (color * 2654435761u) >> 22 & (slotCount - 1);
      while (used[slot] && slots[slot] != color) slot = (slot + 1) & (slotCount - 1);
      if (used[slot]) continue;
      if (++count > PALETTE_MAX) return {};
      used[slot] = true;
      slots[slot] = color;
    }
  }
  std::vector<uint32_t> palette;
  for (size_t i = 0; i < slotCount; i++)
    if (used[i]) palette.push_back(slots[i]);
  std::sort(palette.begin(), palette.end());
  return palette;
}

// One row as the PNG's samples: palette indexes or red, green and blue.
void SampleRow(const uint32_t* row, LONG width, const std::vector<uint32_t>& palette, BYTE* samples) {
  if (palette.empty()) {
    for (LONG x = 0; x < width; x++) {
      samples[3 * x] = static_cast<BYTE>(row[x] >> 16);
      samples[3 * x + 1] = static_cast<BYTE>(row[x] >> 8);
      samples[3 * x + 2] = static_cast<BYTE>(row[x]);
    }
    return;
  }
  uint32_t last = 0;
  BYTE lastIndex = 0;
  bool haveLast = false;
  for (LONG x = 0; x < width; x++) {
    uint32_t color = row[x] & 0xFFFFFF;
    if (!haveLast || color != last) {
      lastIndex = static_cast<BYTE>(std::lower_bound(palette.begin(), palette.end(), color) - palette.begin());
      last = color;
      haveLast = true;
    }
    samples[x] = lastIndex;
  }
}

// The filtered rows deflated into the image data.
bool DeflateRows(const uint32_t* pixels, LONG width, LONG height, LONG rowPixels, const std::vector<uint32_t>& palette,
                 std::string* data) {
  size_t sampleCount = static_cast<size_t>(width) * (palette.empty() ? 3 : 1);
  std::vector<BYTE> above(sampleCount, 0), current(sampleCount), filtered(sampleCount + 1);
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK) return false;
  BYTE out[65536];
  bool ok = true;
  for (LONG y = 0; y <= height && ok; y++) {
    int flush = y == height ? Z_FINISH : Z_NO_FLUSH;
    if (y < height) {
      SampleRow(pixels + static_cast<size_t>(y) * rowPixels, width, palette, current.data());
      filtered[0] = FILTER_UP;
      for (size_t i = 0; i < sampleCount; i++) filtered[i + 1] = static_cast<BYTE>(current[i] - above[i]);
      std::swap(above, current);
      stream.next_in = filtered.data();
      stream.avail_in = static_cast<uInt>(filtered.size());
    }
    int result;
    do {
      stream.next_out = out;
      stream.avail_out = sizeof out;
      result = deflate(&stream, flush);
      if (result == Z_STREAM_ERROR) ok = false;
      data->append(reinterpret_cast<const char*>(out), sizeof out - stream.avail_out);
    } while (ok && (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
  }
  deflateEnd(&stream);
  return ok;
}

// The text in Latin-1, as a tEXt chunk holds it; false when a character of
// the UTF-8 text is not in Latin-1 (or the text is no UTF-8).
bool ToLatin1(const std::string& text, std::string* latin1) {
  latin1->clear();
  for (size_t i = 0; i < text.size(); i++) {
    BYTE byte = static_cast<BYTE>(text[i]);
    if (byte < 0x80) {
      *latin1 += static_cast<char>(byte);
    } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size() && (static_cast<BYTE>(text[i + 1]) & 0xC0) == 0x80) {
      *latin1 += static_cast<char>(((byte & 0x03) << 6) | (static_cast<BYTE>(text[i + 1]) & 0x3F));
      i++;
    } else {
      return false;
    }
  }
  return true;
}

// A text chunk: tEXt in Latin-1 where the text allows, else iTXt in UTF-8.
void PutText(std::string* file, const GpiPngText& text) {
  std::string latin1;
  if (ToLatin1(text.second, &latin1)) {
    PutChunk(file, "tEXt", text.first + std::string(1, '\0') + latin1);
    return;
  }
  // Keyword, no compression (flag and method), no language, no translated keyword.
  PutChunk(file, "iTXt", text.first + std::string(5, '\0') + text.second);
}

}  // namespace

bool GpiEncodePng(const uint32_t* pixels, LONG width, LONG height, LONG rowPixels, LONG pelsPerMetre,
                  const std::vector<GpiPngText>& texts, std::string* file) {
  if (!pixels || width < 1 || height < 1 || rowPixels < width) return false;
  try {
    std::vector<uint32_t> palette = FindPalette(pixels, width, height, rowPixels);
    std::string data;
    if (!DeflateRows(pixels, width, height, rowPixels, palette, &data)) return false;
    file->assign("\x89PNG\r\n\x1a\n", 8);
    std::string header = Words({static_cast<uint32_t>(width), static_cast<uint32_t>(height)});
    header += static_cast<char>(8);
    header += static_cast<char>(palette.empty() ? COLOR_TYPE_RGB : COLOR_TYPE_PALETTE);
    header.append(3, '\0');  // deflate, adaptive filtering, no interlace
    PutChunk(file, "IHDR", header);
    if (!palette.empty()) {
      std::string entries;
      for (uint32_t color : palette) {
        entries += static_cast<char>(color >> 16);
        entries += static_cast<char>(color >> 8);
        entries += static_cast<char>(color);
      }
      PutChunk(file, "PLTE", entries);
    }
    if (pelsPerMetre > 0) {
      std::string physical = Words({static_cast<uint32_t>(pelsPerMetre), static_cast<uint32_t>(pelsPerMetre)});
      physical += static_cast<char>(1);  // the unit is the metre
      PutChunk(file, "pHYs", physical);
    }
    for (const GpiPngText& text : texts) PutText(file, text);
    // The image data in chunks of at most 1 MiB.
    constexpr size_t chunkMax = 1 << 20;
    for (size_t at = 0; at < data.size() || at == 0; at += chunkMax) PutChunk(file, "IDAT", data.substr(at, chunkMax));
    PutChunk(file, "IEND", "");
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

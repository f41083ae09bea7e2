/*
 * Builds and takes apart the stored picture record. PictureData writes a length byte, the class
 * name, a four-byte count and the bytes. SplitPictureData reads the same header back and accepts
 * the record only when the count equals the bytes that follow it.
 */
#include "StoredPicture.h"

#include <algorithm>
#include <cstring>

std::vector<uint8_t> PictureData(const std::string& graphicClass, const std::vector<uint8_t>& bytes) {
  const size_t nameLength = std::min<size_t>(graphicClass.size(), 255);
  std::vector<uint8_t> out(1 + nameLength + 4 + bytes.size());
  out[0] = static_cast<uint8_t>(nameLength);
  std::memcpy(out.data() + 1, graphicClass.data(), nameLength);
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  // The count is stored lowest byte first: 300 bytes (0x12C) become 2C 01 00 00.
  for (size_t i = 0; i < 4; ++i) out[1 + nameLength + i] = static_cast<uint8_t>(n >> (8 * i));
  if (!bytes.empty()) std::memcpy(out.data() + 1 + nameLength + 4, bytes.data(), bytes.size());
  return out;
}

bool SplitPictureData(const std::vector<uint8_t>& b, std::string& graphicClass, std::vector<uint8_t>& data,
                      std::string& problem) {
  // An empty buffer is read as a zero-length name, so it fails the size check below instead of
  // being indexed.
  const size_t nameLength = b.empty() ? 0 : b[0];
  if (b.size() < 1 + nameLength + 4) {
    problem = "picture data is cut short";
    return false;
  }
  graphicClass.assign(b.begin() + 1, b.begin() + 1 + static_cast<long>(nameLength));
  const uint8_t* n = b.data() + 1 + nameLength;
  const size_t count = n[0] | (n[1] << 8) | (n[2] << 16) | (static_cast<size_t>(n[3]) << 24);
  // The header was checked to fit, so this subtraction cannot wrap; extra bytes and missing bytes
  // both give a mismatch.
  const size_t held = b.size() - 1 - nameLength - 4;
  if (held != count) {
    problem = "picture data holds " + std::to_string(held) + " bytes, not " + std::to_string(count);
    return false;
  }
  data.assign(n + 4, n + 4 + count);
  return true;
}

#pragma once
// The stored form of a picture in a layout description: the graphic's class
// name with a length byte, a 32-bit little-endian byte count, then the bytes.
// One definition for the layout reader, the start-up preloader, the resource
// embedder and the tests; it needs nothing but the standard library.

#include <cstdint>
#include <string>
#include <vector>

// A class name longer than 255 bytes is cut to 255.
std::vector<uint8_t> PictureData(const std::string& graphicClass, const std::vector<uint8_t>& bytes);
// The parts of stored picture data; false, with the reason, when malformed.
bool SplitPictureData(const std::vector<uint8_t>& stored, std::string& graphicClass, std::vector<uint8_t>& data,
                      std::string& problem);

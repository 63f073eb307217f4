#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Reads a PNG file into RGBA pixels (one uint32 per pixel, 0xRRGGBBAA). For image checks in
// tests and tools; false when the file cannot be read.
bool ReadImageFile(const std::filesystem::path& file, std::vector<uint32_t>& rgba, int& width,
                   int& height);

}  // namespace engine

/*
 * Checks that the buffer is exactly width x height x 4 bytes before the PNG writer reads it, then
 * reports either failure through the log and the return value.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include "platform/log/Log.h"

namespace korvath {

bool Screenshot::SavePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * size_t(h) * 4) {
        Log::Error("Screenshot ", file.string(), " not written: ", rgba.size(), " bytes do not make a ", w, "x", h,
                   " RGBA image");
        return false;
    }
    // The last argument is the byte length of a row, so rows are packed without padding: 640
    // pixels make 2560 bytes.
    if (stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) == 0) {
        Log::Error("Screenshot ", file.string(), " could not be written");
        return false;
    }
    return true;
}

} // namespace korvath

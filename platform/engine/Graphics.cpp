/*
 * Counts shader warm-ups, and turns an all-black pixel buffer of the screen's size into a PNG
 * file. A capture runs ReadPixels, EncodeToPNG and the file write in that order. Failure passes
 * along as emptiness: a size of zero or less gives an empty image, that gives no bytes, and no
 * bytes make the capture return false.
 */
#include "platform/engine/Graphics.h"

#include <png.h>

#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Screen.h"

namespace engine {

namespace {
int32_t g_warmups = 0;
}

void ShaderWarmup::WarmupAllShaders() {
    ++g_warmups;
}

int32_t ShaderWarmup::WarmupCount() {
    return g_warmups;
}

void ShaderWarmup::Reset() {
    g_warmups = 0;
}

PixelImage ScreenCapture::ReadPixels(int32_t, int32_t, int32_t width, int32_t height) {
    PixelImage image;
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    return image;
}

std::vector<uint8_t> ScreenCapture::EncodeToPNG(const PixelImage& image) {
    std::vector<uint8_t> out;
    // The buffer must hold exactly three bytes per pixel (4 x 2 needs 24), since libpng reads as
    // far as width, height and stride tell it.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return out;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // A negative stride makes libpng take the last row in memory as the top one; a width of 4
    // gives -12.
    const png_int_32 stride = -static_cast<png_int_32>(image.width) * 3;  // rows are stored bottom up
    png_alloc_size_t size = 0;
    // With a null buffer libpng only computes the size needed, which the second call then fills.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), stride, nullptr))
        return out;
    out.resize(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgb.data(), stride, nullptr)) {
        Debug::LogError(std::string("[ScreenCapture]PNG encoding failed: ") + png.message);
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

bool ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
        fileName == "." || fileName == "..") {
        Debug::LogError("[ScreenCapture]Refused a file name that is not a plain name: " + fileName);
        return false;
    }
    const std::vector<uint8_t> bytes = EncodeToPNG(ReadPixels(0, 0, Screen::width(), Screen::height()));
    const std::string path = Paths::PersistentDataPath() + "/" + fileName;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A stream that failed to open also fails the write, so this one test covers both.
    if (bytes.empty() ||
        !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Debug::LogError("[ScreenCapture]Could not write " + path);
        return false;
    }
    return true;
}

}  // namespace engine

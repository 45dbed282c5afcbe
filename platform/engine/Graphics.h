#pragma once
// What the renderer would do with shaders and the screen, headless: shader warm-ups are counted, and the
// screen is read as pixels (black until a renderer exists) and written as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Shader;

class ShaderWarmup {
public:
    // Compiles every loaded shader in advance; headless, each call is counted.
    static void WarmupAllShaders();
    static int32_t WarmupCount();

private:
    friend class Engine;
    static void Reset();
};

// Pixels in 24-bit RGB, rows from the bottom up as the screen is read.
struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;
};

class ScreenCapture {
public:
    // The screen rectangle (x, y from the lower left corner) as pixels; parts outside the screen stay black.
    static PixelImage ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height);
    // The image as PNG bytes; empty for an empty image.
    static std::vector<uint8_t> EncodeToPNG(const PixelImage& image);
    // The whole screen as a PNG file in the data folder under `fileName` (a plain name; a path is refused and
    // logged). Returns whether the file was written.
    static bool CaptureScreenshot(const std::string& fileName);
};

}  // namespace engine

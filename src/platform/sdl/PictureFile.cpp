/*
 * Turns PNG and JPEG bytes into SDL surfaces and writes surfaces back as PNG, with stb doing the
 * coding and SDL the file access. ReadPicture gathers a file's bytes and hands them to
 * DecodePicture, which copies stb's pixels into a surface of its own. WritePng goes the other way,
 * passing the encoder's output to the file through a callback that remembers whether a write
 * failed.
 */
#include "platform/sdl/PictureFile.h"

#include <climits>
#include <filesystem>
#include <memory>

// Only the formats the game ships, from memory: files are read through SDL, which reaches into
// Android's APK. stb uses Arm's vector unit only when asked to.
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#if defined(__aarch64__)
#define STBI_NEON
#endif
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform::sdl {

namespace {

// Every JPEG starts with its start-of-image marker.
bool IsJpeg(const stbi_uc* bytes, std::size_t size) {
    return size >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8;
}

}  // namespace

SurfaceHandle DecodePicture(const void* bytes, std::size_t size, std::string& problem) {
    // stb takes the length as an int, so the cast below needs this limit.
    if (size > INT_MAX) {
        problem = "is too large to be a picture";
        return nullptr;
    }
    const auto* data = static_cast<const stbi_uc*>(bytes);
    const bool jpeg = IsJpeg(data, size);
    // stb converts to the channel count asked for, so a grey or palette PNG also comes out with
    // four channels and the pixels fit the surface's format.
    const int channels = jpeg ? 3 : 4;
    int width = 0;
    int height = 0;
    int inFile = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &inFile, channels),
        stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        problem = std::string("is not a picture that can be read (") +
                  (reason ? reason : "unknown fault") + ")";
        return nullptr;
    }
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(
        0, width, height, channels * 8, jpeg ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        problem = std::string("cannot be held (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL pads its rows to four bytes; stb's are packed.
    const std::size_t row = static_cast<std::size_t>(width) * channels;
    // A JPEG 5 pixels wide has packed rows of 15 bytes but a surface pitch of 16, so one copy of
    // the whole block would shift every row after the first.
    for (int y = 0; y < height; ++y) {
        SDL_memcpy(
            static_cast<Uint8*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
            pixels.get() + y * row, row);
    }
    problem.clear();
    return surface;
}

SurfaceHandle ReadPicture(SDL_RWops* file, std::string& problem) {
    std::string bytes;
    // The size only spares the string from growing step by step; when it is unknown or zero, the
    // loop below still reads until nothing more comes.
    if (const Sint64 size = SDL_RWsize(file); size > 0 && size <= INT_MAX) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char buffer[16384];
    for (std::size_t got; (got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0;) {
        bytes.append(buffer, got);
    }
    // Closed before decoding, so the file is released whether or not its bytes are a picture.
    SDL_RWclose(file);
    return DecodePicture(bytes.data(), bytes.size(), problem);
}

bool WritePng(const SDL_Surface& picture, const std::string& path, std::string& problem) {
    const Uint32 format = picture.format->format;
    // Both formats hold their bytes in the order red, green, blue (and alpha), as the encoder
    // expects, and their 3 or 4 bytes per pixel serve as its channel count.
    if (format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_RGBA32) {
        problem = std::string("pixels in ") + SDL_GetPixelFormatName(format) + " are not written";
        return false;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) {
        problem = SDL_GetError();
        return false;
    }
    struct Sink {
        SDL_RWops* file;
        bool failed = false;
    } sink{file};
    const bool encoded = stbi_write_png_to_func(
                             [](void* context, void* data, int size) {
                                 auto& to = *static_cast<Sink*>(context);
                                 // Once a write falls short the flag stays set, and the pieces
                                 // that follow are not written.
                                 to.failed = to.failed || SDL_RWwrite(to.file, data, 1, size) !=
                                                              static_cast<std::size_t>(size);
                             },
                             &sink, picture.w, picture.h, picture.format->BytesPerPixel,
                             picture.pixels, picture.pitch) != 0;
    // Closed whatever happened before, and its result counts too: buffered bytes may fail to reach
    // the disk only now.
    const bool closed = SDL_RWclose(file) == 0;
    if (encoded && !sink.failed && closed) {
        return true;
    }
    problem = encoded ? SDL_GetError() : "out of memory";
    std::error_code ignored;
    // A path that names something else, such as a device, is not removed.
    if (std::filesystem::is_regular_file(path, ignored)) {
        std::filesystem::remove(path, ignored);  // a picture cut short is no picture
    }
    return false;
}

}  // namespace platform::sdl

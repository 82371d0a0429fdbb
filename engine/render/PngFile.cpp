/*
 * Encodes surfaces as PNG files and reads image files back as packed RGB. Writing has two stages:
 * SDL_image fills a string in memory, then the string goes to a descriptor from OutputFile, so a
 * failed encoding never opens the target. WriteRgb wraps the caller's pixels in a surface and
 * joins the same path.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/OutputFile.h"
#include "engine/render/SdlHandles.h"

#include <algorithm>

namespace Engine {

namespace {

// SDL_image encodes into memory through this stream; the bytes then go to a file opened under
// OutputFile's rule (SDL's own file streams would follow any link).
struct RwopsDeleter {
    // SDL_FreeRW releases only the structure and does not call the close handler; the buffer
    // behind the stream belongs to the caller.
    void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};

// SDL expects the number of objects written, not bytes, hence count as the result.
size_t AppendToText(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* text = static_cast<std::string*>(stream->hidden.unknown.data1);
    text->append(static_cast<const char*>(data), size * count);
    return count;
}

Result<void> WriteAll(const std::filesystem::path& file, std::string_view bytes) {
    Result<FileDescriptor> opened = OutputFile::Open(file, FilePermissions::EveryoneReads);
    if (!opened)
        return Failure{opened.Error()};
    // A write may take only part of the data: if 4 of 10 bytes are accepted, the next round offers
    // the other 6. An interrupted call is repeated with nothing dropped.
    while (!bytes.empty()) {
        const ssize_t written = ::write(opened->Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Failure{"cannot write " + file.string() + ": " + std::strerror(errno)};
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Closed explicitly because some write errors only show up at close, and the result must carry
    // them.
    if (const int error = opened->Close(); error != 0)
        return Failure{"cannot write " + file.string() + ": " + std::strerror(error)};
    return {};
}

}  // namespace

Result<void> PngFile::Write(SDL_Surface& surface, const std::filesystem::path& file) {
    std::string bytes;
    const std::unique_ptr<SDL_RWops, RwopsDeleter> stream(SDL_AllocRW());
    if (!stream)
        return Failure{"cannot write " + file.string() + ": " + SDL_GetError()};
    stream->type = SDL_RWOPS_UNKNOWN;
    // Size and seek answer -1 for "not available", so the stream only works for writing front to
    // back.
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = AppendToText;
    stream->close = [](SDL_RWops*) { return 0; };
    stream->hidden.unknown.data1 = &bytes;
    // The 0 tells SDL_image not to close the stream, which the unique_ptr frees.
    if (IMG_SavePNG_RW(&surface, stream.get(), 0) != 0)
        return Failure{"cannot write " + file.string() + ": " + IMG_GetError()};
    return WriteAll(file, bytes);
}

Result<void> PngFile::WriteRgb(const std::filesystem::path& file, int width, int height,
                               std::span<const unsigned char> rgb) {
    const auto fail = [&file](const std::string& message) {
        return Failure{"cannot write " + file.string() + ": " + message};
    };
    // The signs are tested first, so no negative number reaches the unsigned product. A 2 x 3
    // picture needs exactly 18 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        return fail("pixel data does not match " + std::to_string(width) + " x " + std::to_string(height));
    // SDL only reads the pixels here, the cast is for its C signature.
    auto* pixels = const_cast<unsigned char*>(rgb.data());
    // The surface borrows the pixels without copying, so rgb must stay valid until Write returns.
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24));
    if (!surface)
        return fail(SDL_GetError());
    // An error here is dropped because a folder that is still missing makes opening the file fail.
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    return Write(*surface, file);
}

Result<RgbPicture> PngFile::ReadRgb(const std::filesystem::path& file) {
    const SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded)
        return Failure{"cannot read " + file.string() + ": " + IMG_GetError()};
    const SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb)
        return Failure{"cannot read " + file.string() + ": " + SDL_GetError()};
    RgbPicture picture;
    picture.Width = rgb->w;
    picture.Height = rgb->h;
    picture.Pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    // Surface rows may be padded: 3 pixels fill 9 bytes while the pitch may be 12. Copying row by
    // row leaves the padding out.
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgb->w) * 3,
                  picture.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgb->w * 3);
    }
    return picture;
}

}  // namespace Engine

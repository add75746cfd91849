/*
 * Turns a list of PNG files into a movie with one sprite per file. Sprite i has alpha 1 only in
 * frame i and 0 in every other frame, so N files give N sprites of N frames each.
 */
#include "Flipbook.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace svgamaker {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void imageSize(const std::string& path, int& width, int& height) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // The surface is destroyed whether or not loading worked, before any error is thrown.
    const bool ok = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
    width = ok ? cairo_image_surface_get_width(image) : 0;
    height = ok ? cairo_image_surface_get_height(image) : 0;
    cairo_surface_destroy(image);
    if (!ok) {
        throw std::runtime_error(path + " is not a PNG file");
    }
}

}  // namespace

MovieBuilder MakeFlipbook(const std::vector<std::string>& pngPaths, int fps, const std::vector<std::string>& clips) {
    if (pngPaths.empty()) {
        throw std::runtime_error("no frames given");
    }
    int width = 0;
    int height = 0;
    // Only the first file's size is read; the other files are not compared to it.
    imageSize(pngPaths.front(), width, height);
    const int frames = static_cast<int>(pngPaths.size());
    MovieBuilder builder(static_cast<float>(width), static_cast<float>(height), fps, frames);
    for (int i = 0; i < frames; ++i) {
        const std::string key = "frame" + std::to_string(i);
        builder.addImage(key, readFile(pngPaths[static_cast<size_t>(i)]));
        auto& sprite = builder.addSprite(key);
        // With 3 files and 2 clip paths, frames 0, 1 and 2 use clips 0, 1 and 0; with no clips,
        // every frame gets an empty clip.
        const std::string clip = clips.empty() ? std::string() : clips[static_cast<size_t>(i) % clips.size()];
        for (int j = 0; j < frames; ++j) {
            AddFrame(sprite, i == j ? 1.0f : 0.0f, kIdentity, clip);
        }
    }
    return builder;
}

}  // namespace svgamaker

/*
 * Builds PNG bytes in memory for tests and makes per-test temporary folders. It fills a Cairo
 * ARGB32 image and streams its PNG encoding into a std::string; SolidPng is simply SplitPng with
 * both halves the same colour. Each TempDir name joins the process ID with a process-wide atomic
 * counter, so folders from concurrent test processes and from successive TempDirs in one process
 * do not collide. WritePackage writes into such a folder and returns the path as a wide string.
 */
#include "TestPackage.h"

#include <cairo.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "platform/win/TextCodec.h"

namespace sui::test {

namespace {

// Cairo stream callback: closure is the std::string handed to cairo_surface_write_to_png_stream,
// and each chunk is appended, so the string holds the whole PNG once writing returns.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Splits 0xAARRGGBB into channels scaled to 0..1; for example 0x80FF0000 gives red 1.0, green and
// blue 0, and alpha 128/255, about 0.5.
void SetColour(cairo_t* cr, std::uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
}

}  // namespace

std::string SplitPng(int width, int height, std::uint32_t left, std::uint32_t right) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // With SOURCE, each filled pixel takes the given colour and alpha as they are instead of being
    // composited over what the surface held.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColour(cr, left);
    cairo_rectangle(cr, 0, 0, width / 2, height);
    cairo_fill(cr);
    SetColour(cr, right);
    // The right half is width - width / 2 wide, so odd widths lose no column: width 5 gives a left
    // part of 2 and a right part of 3.
    cairo_rectangle(cr, width / 2, 0, width - width / 2, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(surface, Append, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

std::string SolidPng(int width, int height, std::uint32_t argb) { return SplitPng(width, height, argb, argb); }

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("sui-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Removing first means a leftover folder with the same name starts empty.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::wstring TempDir::file(const std::string& name) const { return win::Utf8ToWide((m_path / name).string()); }

std::wstring WritePackage(const SPackageWriter& writer, const TempDir& dir, const std::string& name,
                          const std::string& password) {
    std::string error;
    auto path = (dir.path() / name).string();
    // A failed write surfaces as a runtime_error carrying the writer's message, so the calling
    // test stops there.
    if (!writer.Write(path, password, error)) throw std::runtime_error(error);
    return win::Utf8ToWide(path);
}

}  // namespace sui::test

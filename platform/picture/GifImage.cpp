/*
 * Decodes GIF bytes with giflib into a GifImage holding fully composed frames. GifComposer feeds
 * giflib from an in-memory view through readBytes, and run walks the records. A graphic control
 * extension is remembered in a Control and applies only to the next image. For each image,
 * readFrame paints onto a whole-screen ARGB canvas, keepFrame snapshots that canvas as a cairo
 * surface, and the frame's disposal then prepares the canvas for the next image. The screen size
 * is fixed at the first image, and size, frame and pixel limits stop decoding early while keeping
 * the frames already made.
 */
#include "platform/picture/GifImage.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace picture {

// Reads a GIF record by record, composing each frame onto the logical screen.
class GifComposer {
public:
    GifComposer(std::string_view bytes, int frameLimit) : m_bytes(bytes), m_frameLimit(frameLimit) {}

    std::unique_ptr<GifImage> run();

private:
    struct Control {
        bool present = false;
        int delayCs = 0;
        int disposal = DISPOSAL_UNSPECIFIED;
        int transparent = NO_TRANSPARENT_COLOR;
    };

    // This is the giflib read callback; UserData holds the composer passed to DGifOpen.
    static int readBytes(GifFileType* gif, GifByteType* out, int wanted);
    bool readExtension(GifFileType* gif, Control& control);
    // False when the frame is not whole or a limit is reached.
    bool readFrame(GifFileType* gif, const Control& control);
    bool startScreen(GifFileType* gif, const GifImageDesc& desc);
    void keepFrame(const Control& control);

    std::string_view m_bytes;
    size_t m_offset = 0;
    int m_frameLimit;
    std::unique_ptr<GifImage> m_image;
    std::vector<uint32_t> m_canvas;
    std::vector<uint32_t> m_saved;
    std::vector<GifByteType> m_line;
};

int GifComposer::readBytes(GifFileType* gif, GifByteType* out, int wanted) {
    auto* self = static_cast<GifComposer*>(gif->UserData);
    // The count is clamped to the bytes left, and a negative request counts as zero. Past the end,
    // the callback returns a short count rather than reading out of range.
    size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), self->m_bytes.size() - self->m_offset);
    std::memcpy(out, self->m_bytes.data() + self->m_offset, n);
    self->m_offset += n;
    return static_cast<int>(n);
}

bool GifComposer::readExtension(GifFileType* gif, Control& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // Only a 4-byte graphic control block is parsed; other extensions are skipped. When the
    // conversion fails, the Control keeps its earlier values.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
        GraphicsControlBlock gcb{};
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
            control.present = true;
            control.delayCs = gcb.DelayTime;
            control.disposal = gcb.DisposalMode;
            control.transparent = gcb.TransparentColor;
        }
    }
    // The remaining sub-blocks are drained until giflib hands back null, so the next record is
    // read from the right place.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

bool GifComposer::startScreen(GifFileType* gif, const GifImageDesc& desc) {
    int width = gif->SWidth;
    int height = gif->SHeight;
    // A file without a screen size shows its first frame whole.
    if (width <= 0 || height <= 0) {
        width = desc.Left + desc.Width;
        height = desc.Top + desc.Height;
    }
    if (width <= 0 || height <= 0 || width > GifLimits::kMaxSide || height > GifLimits::kMaxSide) return false;
    // The GifImage is created with the first image, and every later frame shares this size.
    m_image.reset(new GifImage(width, height));
    m_canvas.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

bool GifComposer::readFrame(GifFileType* gif, const Control& control) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc desc = gif->Image;
    // Each image side is bounded before anything is allocated for it.
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > GifLimits::kMaxSide || desc.Height > GifLimits::kMaxSide)
        return false;
    if (!m_image && !startScreen(gif, desc)) return false;
    const int width = m_image->m_width;
    const int height = m_image->m_height;
    // Example: a 4096x4096 screen has 16,777,216 pixels. A fourth frame makes 67,108,864, equal to
    // kMaxPixels, so it passes; a fifth exceeds the limit and decoding stops with four frames.
    if (static_cast<int64_t>(m_image->frameCount() + 1) * width * height > GifLimits::kMaxPixels) return false;

    // The part of the frame that lies on the screen.
    const int left = std::clamp(desc.Left, 0, width);
    // Example: Left 5 and Width 20 on a screen 10 wide give left 5 and right 10.
    const int right = std::clamp(desc.Left + desc.Width, 0, width);
    const int top = std::clamp(desc.Top, 0, height);
    const int bottom = std::clamp(desc.Top + desc.Height, 0, height);
    // The snapshot is taken before drawing, so restoring it afterwards puts back the screen as it
    // was before this image.
    if (control.disposal == DISPOSE_PREVIOUS) m_saved = m_canvas;

    // Indices beyond the colour map stay 0, that is transparent. Since each index is a byte, it
    // always falls inside the table.
    uint32_t colours[256] = {};
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map) {
        int count = std::min(map->ColorCount, 256);
        for (int i = 0; i < count; ++i) {
            const GifColorType& c = map->Colors[i];
            // Map colours are fully opaque, so they are valid premultiplied ARGB as they stand.
            colours[i] = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
        }
    }
    if (control.transparent >= 0 && control.transparent < 256) colours[control.transparent] = 0;

    m_line.resize(static_cast<size_t>(desc.Width));
    // These tables give the GIF interlace order: rows 0, 8, 16 and so on, then 4, 12 and so on,
    // then 2, 6, 10 and so on, then every odd row.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kPassStart[pass] : 0;
        const int step = desc.Interlace ? kPassStep[pass] : 1;
        for (int row = start; row < desc.Height; row += step) {
            if (DGifGetLine(gif, m_line.data(), desc.Width) == GIF_ERROR) return false;
            const int y = desc.Top + row;
            // Rows that fall off the screen are still read so the stream stays in step.
            if (y < top || y >= bottom) continue;
            uint32_t* out = m_canvas.data() + static_cast<size_t>(y) * width;
            // Reading starts at the first column that lies on the screen.
            const GifByteType* in = m_line.data() + (left - desc.Left);
            for (int x = left; x < right; ++x, ++in) {
                uint32_t pixel = colours[*in];
                // Zero pixels leave the canvas underneath showing through.
                if (pixel) out[x] = pixel;
            }
        }
    }
    // The snapshot comes after drawing and before disposal, so disposal only changes what the next
    // image starts from.
    keepFrame(control);

    if (control.disposal == DISPOSE_BACKGROUND) {
        // Background disposal clears just the on-screen part of the image rectangle to
        // transparent.
        for (int y = top; y < bottom; ++y)
            std::fill_n(m_canvas.data() + static_cast<size_t>(y) * width + left, right - left, 0u);
    } else if (control.disposal == DISPOSE_PREVIOUS) {
        // The swap restores the saved canvas; m_saved is copied over again before it is next used.
        m_canvas.swap(m_saved);
    }
    return true;
}

void GifComposer::keepFrame(const Control& control) {
    const int width = m_image->m_width;
    const int height = m_image->m_height;
    // cairo's stride can exceed width times four, so rows are copied one at a time.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(stride) * height));
    if (!data) return;
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, m_canvas.data() + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width) * 4);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    static cairo_user_data_key_t pixelsKey;
    // Attaching the buffer with free ties its lifetime to the surface's. If the attachment fails,
    // both are released here and no frame is kept.
    if (cairo_surface_set_user_data(surface, &pixelsKey, data, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(data);
        return;
    }
    GifImage::Frame frame;
    frame.surface = surface;
    frame.hasDelay = control.present;
    // Hundredths of a second become milliseconds (7 becomes 70), and a negative delay becomes 0.
    frame.delayMs = static_cast<uint32_t>(std::max(control.delayCs, 0)) * 10;
    m_image->m_frames.push_back(frame);
}

std::unique_ptr<GifImage> GifComposer::run() {
    // 13 bytes cover the 6-byte signature plus the 7-byte logical screen descriptor.
    if (m_bytes.size() < 13 || m_bytes.substr(0, 4) != "GIF8" || m_frameLimit <= 0) return nullptr;
    int error = 0;
    GifFileType* gif = DGifOpen(this, &GifComposer::readBytes, &error);
    if (!gif) return nullptr;
    Control control;
    bool going = true;
    // The loop stops at the frame limit, at the trailer or any other record, at a read error, or
    // when a frame or extension fails.
    while (going && (!m_image || m_image->frameCount() < m_frameLimit)) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
        switch (type) {
            case EXTENSION_RECORD_TYPE:
                going = readExtension(gif, control);
                break;
            case IMAGE_DESC_RECORD_TYPE:
                going = readFrame(gif, control);
                // A control block covers one image only, so an image without one gets the
                // defaults.
                control = Control{};
                break;
            default:
                going = false;
                break;
        }
    }
    int closeError = 0;
    DGifCloseFile(gif, &closeError);
    // The giflib state is closed whatever happened, and the result is null when no frame was kept.
    if (!m_image || m_image->frameCount() == 0) return nullptr;
    return std::move(m_image);
}

GifImage::~GifImage() {
    for (Frame& frame : m_frames) cairo_surface_destroy(frame.surface);
}

std::unique_ptr<GifImage> GifImage::decode(std::string_view bytes, int frameLimit) {
    // frameLimit is capped at kMaxFrames, and a value of zero or below makes run return null.
    return GifComposer(bytes, std::min(frameLimit, GifLimits::kMaxFrames)).run();
}

std::unique_ptr<GifImage> GifImage::load(const std::string& path, int frameLimit) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    std::streamoff size = in.tellg();
    // Opening at the end makes tellg the file size, so empty and oversized files are rejected
    // before anything is read.
    if (size <= 0 || size > GifLimits::kMaxFileBytes) return nullptr;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return nullptr;
    return decode(bytes, frameLimit);
}

cairo_surface_t* GifImage::frame(int index) const {
    const Frame* info = frameInfo(index);
    return info ? info->surface : nullptr;
}

const GifImage::Frame* GifImage::frameInfo(int index) const {
    if (index < 0 || index >= frameCount()) return nullptr;
    return &m_frames[static_cast<size_t>(index)];
}

void GifImage::draw(cairo_t* cr, int index, double x, double y) const {
    cairo_surface_t* surface = frame(index);
    if (!surface) return;
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, x, y);
    // Nearest filtering keeps pixels sharp even at fractional offsets.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, m_width, m_height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void GifImage::drawStretched(cairo_t* cr, int index, double x, double y, double width, double height) const {
    cairo_surface_t* surface = frame(index);
    if (!surface || width <= 0 || height <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    // Example: a 100x50 frame drawn into a 200x200 rectangle is scaled by 2 across and 4 down.
    cairo_scale(cr, width / m_width, height / m_height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // Padding repeats the edge pixels, so bilinear sampling at the border does not blend with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace picture

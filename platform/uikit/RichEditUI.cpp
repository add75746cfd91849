/*
 * Implements an editable text area whose text is a wide string in which each kObjectChar stands
 * for the next entry of a parallel vector of pictures kept in the same order. Edits go through
 * InsertPieces (or SetText and Restore), which records undo state, keeps text and pictures in step
 * and calls Changed, and Changed marks the Pango layout for rebuilding and sends "textchanged".
 * Layout rebuilds lazily and splices any input-method composition in at the caret. Positions
 * therefore move between three scales: character offsets in m_text, shown offsets that count the
 * composition, and the UTF-8 byte offsets Pango works in.
 */
#include "platform/uikit/RichEditUI.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/uikit/Clipboard.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/WordBounds.h"
#include "platform/uikit/WindowMessages.h"
#include "platform/win/TextCodec.h"

namespace ui {

namespace {

// Side of the square box laid out and drawn for a picture whose file cannot be loaded.
constexpr int kPictureSide = 24;
// What a user's insertions stop at in an edit without a limit of its own.
constexpr size_t kDefaultLimit = 32767;

// What the program copied last, pictures included; pasted instead of the
// desktop clipboard's text while that text is still the copy's.
struct RichCopy {
    std::wstring plain;
    std::wstring chars;
    std::vector<InlinePicture> pictures;
    bool valid = false;
};

// One copy shared by every rich edit in the process, so pictures survive a copy in one edit and a
// paste into another.
RichCopy& LastCopy() {
    static RichCopy copy;
    return copy;
}

std::wstring PlainText(const std::wstring& text) {
    std::wstring plain;
    for (wchar_t ch : text) {
        if (ch != kObjectChar) plain += ch;
    }
    return plain;
}

// Converts a character offset to Pango's UTF-8 byte offset; in "é1", offset 1 is byte 2.
int ByteIndex(const std::string& utf8, int cp) {
    return static_cast<int>(g_utf8_offset_to_pointer(utf8.c_str(), cp) - utf8.c_str());
}

int ByteIndex(const char* text, int cp) { return static_cast<int>(g_utf8_offset_to_pointer(text, cp) - text); }

// The reverse of ByteIndex: the number of characters before byte offset `byte`.
int CharIndex(const char* text, int byte) { return static_cast<int>(g_utf8_pointer_to_offset(text, text + byte)); }

}  // namespace

CRichEditUI::CRichEditUI() {
    // Layout reads cbSize as the point size whenever yHeight is not positive, so this makes
    // 10-point text the default.
    m_format.cbSize = 10;
    m_format.crTextColor = 0;
}

CRichEditUI::~CRichEditUI() {
    if (m_layout) g_object_unref(m_layout);
}

std::wstring CRichEditUI::GetClass() const { return L"RichEditUI"; }

void* CRichEditUI::GetInterface(std::wstring_view name) {
    if (name == L"RichEdit") return this;
    if (name == L"TextInput") return static_cast<ITextInput*>(this);
    return CControlUI::GetInterface(name);
}

void CRichEditUI::SetText(const std::wstring& text) {
    // Picture characters are dropped because a plain string brings no pictures, and the text is
    // cut to the limit; the caret moves to the end and the undo history is cleared.
    m_text = PlainText(text);
    if (m_limit > 0 && m_text.size() > static_cast<size_t>(m_limit)) m_text.resize(m_limit);
    m_pictures.clear();
    m_selStart = m_selEnd = m_anchor = GetTextLength();
    m_history.Clear();
    Changed();
}

std::wstring CRichEditUI::GetTextRange(int start, int end) const {
    start = std::clamp(start, 0, GetTextLength());
    // End is clamped to at least start, so a reversed range yields an empty string.
    end = std::clamp(end, start, GetTextLength());
    return m_text.substr(start, end - start);
}

int CRichEditUI::PictureIndexAt(int cp) const {
    // Pictures are stored in text order, so the number of object characters before cp is the index
    // of the picture at cp.
    return static_cast<int>(std::count(m_text.begin(), m_text.begin() + cp, kObjectChar));
}

const InlinePicture* CRichEditUI::GetPictureAt(int cp) const {
    if (cp < 0 || cp >= GetTextLength() || m_text[cp] != kObjectChar) return nullptr;
    return &m_pictures[PictureIndexAt(cp)];
}

void CRichEditUI::SetSel(int start, int end) {
    int length = GetTextLength();
    // An end out of range means the end of the text, a negative start collapses the selection to
    // the end, and a start past the end is pulled back to it.
    if (end < 0 || end > length) end = length;
    if (start < 0) start = end = length;
    start = std::clamp(start, 0, end);
    m_anchor = m_selStart = start;
    m_selEnd = end;
    m_layoutDirty = true;
    Invalidate();
}

void CRichEditUI::SelectRange(int first, int last) {
    m_anchor = m_selStart = std::clamp(first, 0, GetTextLength());
    m_selEnd = std::clamp(last, m_selStart, GetTextLength());
    m_history.EndTyping();
    m_layoutDirty = true;
    Invalidate();
}

void CRichEditUI::GetSel(int& start, int& end) const {
    start = m_selStart;
    end = m_selEnd;
}

std::wstring CRichEditUI::GetSelText() const { return GetTextRange(m_selStart, m_selEnd); }

std::vector<InlinePicture> CRichEditUI::PicturesOf(int start, int end) const {
    const int first = PictureIndexAt(start);
    const int count = static_cast<int>(std::count(m_text.begin() + start, m_text.begin() + end, kObjectChar));
    // The slice of the picture vector that matches the object characters in [start, end).
    return {m_pictures.begin() + first, m_pictures.begin() + first + count};
}

void CRichEditUI::DeleteRange(int start, int end) {
    // The picture index is taken before the text is erased, since it counts the object characters
    // up to start.
    int first = PictureIndexAt(start);
    int count = static_cast<int>(std::count(m_text.begin() + start, m_text.begin() + end, kObjectChar));
    m_pictures.erase(m_pictures.begin() + first, m_pictures.begin() + first + count);
    m_text.erase(start, end - start);
}

// Like a rich edit with a text limit, an insertion takes what fits of its
// text: a long paste is cut at the limit, a key press at the limit is refused.
bool CRichEditUI::InsertPieces(std::wstring chars, std::vector<InlinePicture> pictures) {
    if (m_readOnly) return false;
    const size_t limit = m_limit > 0 ? static_cast<size_t>(m_limit) : kDefaultLimit;
    // kept is the length left once the selection is replaced, and room is what may be added: with
    // limit 10, 8 characters and 3 of them selected, kept is 5 and room is 5.
    const size_t kept = m_text.size() - (m_selEnd - m_selStart);
    const size_t room = kept < limit ? limit - kept : 0;
    // An empty insertion, which is a plain deletion, goes ahead even at the limit.
    if (!chars.empty() && room == 0) return false;
    if (chars.size() > room) {
        chars.resize(room);
        // Cutting the text can drop object characters, so the pictures are cut to the count that
        // remains and the two stay in step.
        pictures.resize(std::count(chars.begin(), chars.end(), kObjectChar));
    }
    // The state before the edit is recorded; DoEvent sets m_typing only around a typed character.
    m_history.Record({m_text, m_pictures, m_selStart, m_selEnd}, m_typing);
    DeleteRange(m_selStart, m_selEnd);
    const int cp = m_selStart;
    // After the deletion, the caret's picture index tells where the new pictures go among the old
    // ones.
    const int picture = PictureIndexAt(cp);
    m_text.insert(cp, chars);
    m_pictures.insert(m_pictures.begin() + picture, pictures.begin(), pictures.end());
    // The caret collapses just past the inserted text.
    m_selStart = m_selEnd = m_anchor = cp + static_cast<int>(chars.size());
    Changed();
    return true;
}

bool CRichEditUI::ReplaceSel(const std::wstring& text) {
    // What passes the limit is cut anyway: one more character than fits is
    // enough to know it.
    const size_t most = (m_limit > 0 ? static_cast<size_t>(m_limit) : kDefaultLimit) + 1;
    std::wstring chars;
    for (wchar_t ch : text) {
        if (chars.size() >= most) break;
        // Picture characters without their picture are left out.
        if (ch != kObjectChar && ch != L'\r') chars += ch;
    }
    return InsertPieces(std::move(chars), {});
}

bool CRichEditUI::InsertPicture(const InlinePicture& picture) {
    // A picture is one object character with one picture, so it meets the same limit and undo as
    // typed text.
    return InsertPieces(std::wstring(1, kObjectChar), {picture});
}

void CRichEditUI::Clear() { SetText(L""); }

void CRichEditUI::CommitText(const std::wstring& text) { ReplaceSel(text); }

// Used by undo and redo: text, pictures and selection come back together, with the anchor at the
// selection's start.
void CRichEditUI::Restore(State state) {
    m_text = std::move(state.text);
    m_pictures = std::move(state.pictures);
    m_anchor = m_selStart = state.selStart;
    m_selEnd = state.selEnd;
    Changed();
}

bool CRichEditUI::Undo() {
    if (m_readOnly) return false;
    // The current state goes along with the request; an empty result means there is nothing to
    // undo.
    std::optional<State> before = m_history.Undo({m_text, m_pictures, m_selStart, m_selEnd});
    if (!before) return false;
    Restore(std::move(*before));
    return true;
}

bool CRichEditUI::Redo() {
    if (m_readOnly) return false;
    std::optional<State> after = m_history.Redo({m_text, m_pictures, m_selStart, m_selEnd});
    if (!after) return false;
    Restore(std::move(*after));
    return true;
}

void CRichEditUI::MoveCaretTo(int cp, bool extend) {
    cp = std::clamp(cp, 0, GetTextLength());
    if (extend) {
        // Extending keeps the anchor fixed, so the selection spans anchor and caret on whichever
        // side the caret lands.
        m_selStart = std::min(cp, m_anchor);
        m_selEnd = std::max(cp, m_anchor);
    } else {
        m_anchor = m_selStart = m_selEnd = cp;
    }
    m_history.EndTyping();
    m_layoutDirty = true;
    Invalidate();
}

int CRichEditUI::LineMove(int lines) {
    PangoLayout* layout = Layout();
    const char* text = pango_layout_get_text(layout);
    int line = 0;
    int x = 0;
    // The caret's shown offset is turned into bytes to find its line and its x in Pango units.
    pango_layout_index_to_line_x(layout, ByteIndex(text, ShownIndex(Caret())), FALSE, &line, &x);
    // The first vertical move remembers the caret's x, and later up or down moves reuse it so the
    // caret keeps its column across short lines; DoEvent forgets it on other events.
    if (!m_lineX) m_lineX = x;
    const int target = line + lines;
    // Moving above the first line goes to the start of the text, and below the last line to its
    // end.
    if (target < 0) return 0;
    if (target >= pango_layout_get_line_count(layout)) return GetTextLength();
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(pango_layout_get_line_readonly(layout, target), *m_lineX, &index, &trailing);
    // trailing is non-zero when x falls on the trailing half of a character, which puts the caret
    // after it.
    return CharIndex(text, index) + trailing;
}

// A wrapped line ends before the character it broke after (the space), so
// that the caret stays on the line it was on, as the desktop's text views do.
int CRichEditUI::DisplayLineEnd(bool end) {
    PangoLayout* layout = Layout();
    const char* text = pango_layout_get_text(layout);
    int line = 0;
    pango_layout_index_to_line_x(layout, ByteIndex(text, ShownIndex(Caret())), FALSE, &line, nullptr);
    PangoLayoutLine* shown = pango_layout_get_line_readonly(layout, line);
    const int start = CharIndex(text, shown->start_index);
    if (!end) return start;
    // stop is the offset just past the line's last character.
    const int stop = CharIndex(text, shown->start_index + shown->length);
    const bool wrapped = line + 1 < pango_layout_get_line_count(layout) &&
                         pango_layout_get_line_readonly(layout, line + 1)->is_paragraph_start == 0;
    // For "ab cd" wrapped after the space, End on the first line gives 2, before the space, rather
    // than 3.
    return wrapped && stop > start ? stop - 1 : stop;
}

int CRichEditUI::PageMove(int pages) {
    const Rect caret = CaretRect();
    // Lines per page is the inner height over the caret height, at least one; 200 pixels with
    // 16-pixel lines gives 12.
    const int lines = std::max(1, m_rcItem.Deflate(m_inset).GetHeight() / std::max(caret.GetHeight(), 1));
    return LineMove(pages * lines);
}

void CRichEditUI::MoveCaret(uint32_t key, uint32_t modifiers) {
    const bool extend = (modifiers & UIKEY_SHIFT) != 0;
    const bool control = (modifiers & UIKEY_CONTROL) != 0;
    const int caret = Caret();
    switch (key) {
        case VK_LEFT:
            // Without Shift a selection collapses to its start first.
            if (control)
                MoveCaretTo(static_cast<int>(PreviousWordStart(m_text, caret)), extend);
            else
                MoveCaretTo(extend || !HasSelection() ? caret - 1 : m_selStart, extend);
            break;
        case VK_RIGHT:
            // Without Shift a selection collapses to its end, as Left collapses it to its start.
            if (control)
                MoveCaretTo(static_cast<int>(NextWordEnd(m_text, caret)), extend);
            else
                MoveCaretTo(extend || !HasSelection() ? caret + 1 : m_selEnd, extend);
            break;
        case VK_UP:
        case VK_DOWN:
            MoveCaretTo(LineMove(key == VK_UP ? -1 : 1), extend);
            break;
        case VK_PRIOR:
        case VK_NEXT:
            MoveCaretTo(PageMove(key == VK_PRIOR ? -1 : 1), extend);
            break;
        case VK_HOME:
            MoveCaretTo(control ? 0 : DisplayLineEnd(false), extend);
            break;
        case VK_END:
            MoveCaretTo(control ? GetTextLength() : DisplayLineEnd(true), extend);
            break;
        default:
            break;
    }
}

void CRichEditUI::DeleteForward() {
    if (m_readOnly) return;
    // With no selection, the character after the caret is selected and then removed; at the end of
    // the text nothing happens.
    if (!HasSelection()) {
        if (m_selEnd >= GetTextLength()) return;
        ++m_selEnd;
    }
    InsertPieces({}, {});
}

void CRichEditUI::Copy() const {
    if (!HasSelection()) return;
    RichCopy& copy = LastCopy();
    // The text with its object characters and the matching pictures are kept, while the desktop
    // clipboard gets the text without them.
    copy.chars = GetSelText();
    copy.pictures = PicturesOf(m_selStart, m_selEnd);
    copy.plain = PlainText(copy.chars);
    copy.valid = true;
    SetClipboardText(copy.plain);
}

void CRichEditUI::Cut() {
    if (m_readOnly || !HasSelection()) return;
    Copy();
    InsertPieces({}, {});
}

bool CRichEditUI::CanPaste() const { return !m_readOnly && ClipboardHasText(); }

void CRichEditUI::Paste() {
    if (m_readOnly) return;
    const std::wstring text = GetClipboardText();
    const RichCopy& copy = LastCopy();
    // The rich copy is pasted only while the clipboard still holds the plain text it put there;
    // any other text is pasted as plain text.
    if (copy.valid && text == copy.plain)
        InsertPieces(copy.chars, copy.pictures);
    else if (!text.empty())
        ReplaceSel(text);
}

void CRichEditUI::OfferPrimary() {
    // Offers the selection as the primary selection, the text a middle click pastes, without its
    // picture characters.
    if (HasSelection()) SetPrimaryText(PlainText(GetSelText()));
}

bool CRichEditUI::RunCommand(EditCommand command) {
    return RunEditCommand(*this, command, [this] { OfferPrimary(); });
}

void CRichEditUI::SetComposition(const std::wstring& text, size_t cursor) {
    m_compose = text;
    // The cursor inside the composition is capped at the composition's length.
    m_composeCursor = static_cast<int>(std::min(cursor, text.size()));
    m_layoutDirty = true;
    ScrollToCaret();
    Invalidate();
}

int CRichEditUI::ShownIndex(int cp) const {
    // Offsets at or after the caret follow the composition in the layout, so they grow by its
    // length: with the caret at 3 and composition "ab", offset 5 is shown at 7.
    return m_compose.empty() || cp < Caret() ? cp : cp + static_cast<int>(m_compose.size());
}

Rect CRichEditUI::ShownCaretRect(int shown) {
    PangoLayout* layout = Layout();
    const char* text = pango_layout_get_text(layout);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, ByteIndex(text, shown), &strong, nullptr);
    const Rect rc = m_rcItem.Deflate(m_inset);
    // Pango units are divided by PANGO_SCALE and moved by the inner rectangle and the scroll
    // offset into client coordinates; the caret is one pixel wide and at least one tall.
    const int x = rc.left + strong.x / PANGO_SCALE;
    const int y = rc.top - m_scrollY + strong.y / PANGO_SCALE;
    return {x, y, x + 1, y + std::max(strong.height / PANGO_SCALE, 1)};
}

// The caret sits at the input method's cursor inside the composition, or at the caret itself when
// there is none.
Rect CRichEditUI::CaretRect() { return ShownCaretRect(Caret() + m_composeCursor); }

Point CRichEditUI::PosFromChar(int cp) {
    const Rect caret = ShownCaretRect(ShownIndex(std::clamp(cp, 0, GetTextLength())));
    return {caret.left, caret.top};
}

void CRichEditUI::ScrollToCaret() {
    const Rect rc = m_rcItem.Deflate(m_inset);
    if (rc.IsEmpty()) return;
    const Rect caret = CaretRect();
    // Scrolls just far enough to bring the caret's top or bottom inside the inner rectangle, never
    // above the top of the text.
    if (caret.top < rc.top) m_scrollY -= rc.top - caret.top;
    if (caret.bottom > rc.bottom) m_scrollY += caret.bottom - rc.bottom;
    m_scrollY = std::max(m_scrollY, 0);
    // The host's candidate window follows the caret only while this edit has the focus.
    if (m_focused && m_manager && m_manager->GetHost()) m_manager->GetHost()->SetInputCaret(CaretRect());
}

Rect CRichEditUI::GetInputCaret() { return CaretRect(); }

bool CRichEditUI::GetSurrounding(std::wstring& text, size_t& caret) {
    const int at = Caret();
    // The surrounding text given to the input method is the caret's own line without its line
    // breaks, and caret is the offset within that line.
    const size_t newline = at > 0 ? m_text.rfind(L'\n', at - 1) : std::wstring::npos;
    const size_t first = newline == std::wstring::npos ? 0 : newline + 1;
    const size_t last = std::min(m_text.find(L'\n', at), m_text.size());
    text = m_text.substr(first, last - first);
    caret = at - first;
    return true;
}

bool CRichEditUI::DeleteSurrounding(int offset, int count) {
    if (m_readOnly || count < 0) return false;
    const int caret = Caret();
    const int first = caret + offset;
    // offset is relative to the caret and may be negative; a span reaching outside the text is
    // refused.
    if (first < 0 || first + count > GetTextLength()) return false;
    m_selStart = first;
    m_selEnd = first + count;
    InsertPieces({}, {});
    // A caret after the span moves back by the deleted count, and a caret inside it moves to the
    // span's start.
    const int moved = caret >= first + count ? caret - count : std::min(caret, first);
    MoveCaretTo(moved, false);
    return true;
}

// A negative limit becomes 0, which leaves the edit to kDefaultLimit for insertions.
void CRichEditUI::SetLimitText(int limit) { m_limit = std::max(limit, 0); }

bool CRichEditUI::SetDefaultCharFormat(const CHARFORMATW& format) {
    m_format = format;
    m_layoutDirty = true;
    Invalidate();
    return true;
}

void CRichEditUI::EndDown() {
    if (PangoLayout* layout = Layout()) {
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        // Scrolls so that the bottom of the laid-out text meets the bottom of the inner rectangle,
        // or to the top when the text is shorter.
        m_scrollY = std::max(0, height - m_rcItem.Deflate(m_inset).GetHeight());
        Invalidate();
    }
}

void CRichEditUI::ShowEndWithFocus() {
    EndDown();
    SetFocus();
}

void CRichEditUI::Changed() {
    m_layoutDirty = true;
    Invalidate();
    if (m_manager) m_manager->SendNotify(this, L"textchanged");
}

void CRichEditUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"readonly") {
        SetReadOnly(ParseBool(value));
    } else if (name == L"wantreturn") {
        SetWantReturn(ParseBool(value));
    } else if (name == L"maxchar" || name == L"limittext") {
        SetLimitText(ParseInt(value));
    } else if (name == L"inset") {
        m_inset = ParseRect(value);
        m_layoutDirty = true;
    } else if (name == L"textcolor") {
        if (auto color = ParseColor(value)) {
            // crTextColor is kept as 0x00BBGGRR, so the red and blue bytes of the parsed
            // 0xAARRGGBB colour swap places and alpha is dropped.
            m_format.crTextColor = ((*color >> 16) & 0xFF) | (*color & 0xFF00) | ((*color & 0xFF) << 16);
            m_layoutDirty = true;
        }
    } else if (name == L"text") {
        SetText(value);
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

PangoLayout* CRichEditUI::Layout() {
    Rect rc = m_rcItem.Deflate(m_inset);
    // The cached layout is reused unless something marked it dirty or the inner width changed; the
    // width is at least one pixel.
    if (m_layout && !m_layoutDirty && pango_layout_get_width(m_layout) == std::max(rc.GetWidth(), 1) * PANGO_SCALE)
        return m_layout;
    if (!m_layout) m_layout = pango_layout_new(TextLayout::SharedContext());
    m_layoutDirty = false;
    std::wstring shown = m_text;
    // The composition is laid out at the caret as if it were text, so it wraps and shows in place.
    if (!m_compose.empty()) shown.insert(Caret(), m_compose);
    std::string utf8 = win::WideToUtf8(shown);
    pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));
    pango_layout_set_width(m_layout, std::max(rc.GetWidth(), 1) * PANGO_SCALE);
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);

    PangoFontDescription* font = nullptr;
    // With no face name the window's default font is the base, while a face name starts from an
    // empty description.
    if (m_format.szFaceName[0] == 0 && m_manager) font = pango_font_description_copy(m_manager->GetFontDescription(-1));
    if (!font) font = pango_font_description_new();
    if (m_format.szFaceName[0]) pango_font_description_set_family(font, win::WideToUtf8(m_format.szFaceName).c_str());
    // yHeight is in twentieths of a point, so 200 gives 10 points; otherwise cbSize serves as the
    // point size.
    int points = m_format.yHeight > 0 ? m_format.yHeight / 20 : static_cast<int>(m_format.cbSize);
    if (points > 0) pango_font_description_set_size(font, points * PANGO_SCALE);
    // dwEffects bits: 1 is bold, 2 italic and 4 underline.
    pango_font_description_set_weight(font, (m_format.dwEffects & 1) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, (m_format.dwEffects & 2) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(m_layout, font);
    pango_font_description_free(font);

    PangoAttrList* attrs = pango_attr_list_new();
    // An attribute left with its default indices covers the whole text.
    if (m_format.dwEffects & 4) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    int picture = 0;
    for (int cp = 0; cp < GetTextLength(); ++cp) {
        if (m_text[cp] != kObjectChar) continue;
        Size side{kPictureSide, kPictureSide};
        // Each picture reserves a box of its picture's size, or kPictureSide square when it cannot
        // be loaded; PaintText draws the picture into that space.
        if (cairo_surface_t* image = m_manager ? m_manager->GetImage(m_pictures[picture].path) : nullptr) {
            side = {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
        }
        ++picture;
        // A y of minus the height puts the box above the baseline.
        PangoRectangle box{0, -side.cy * PANGO_SCALE, side.cx * PANGO_SCALE, side.cy * PANGO_SCALE};
        PangoAttribute* shape = pango_attr_shape_new(&box, &box);
        // Shape ranges are in shown offsets, since the layout text includes the composition.
        shape->start_index = ByteIndex(utf8, ShownIndex(cp));
        shape->end_index = ByteIndex(utf8, ShownIndex(cp) + 1);
        pango_attr_list_insert(attrs, shape);
    }
    if (!m_compose.empty()) {
        // The composition is underlined, as input methods expect.
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = ByteIndex(utf8, Caret());
        underline->end_index = ByteIndex(utf8, Caret() + static_cast<int>(m_compose.size()));
        pango_attr_list_insert(attrs, underline);
    } else if (HasSelection()) {
        PangoAttribute* back = pango_attr_background_new(0x3333, 0x9999, 0xFFFF);
        PangoAttribute* fore = pango_attr_foreground_new(0xFFFF, 0xFFFF, 0xFFFF);
        back->start_index = fore->start_index = ByteIndex(utf8, m_selStart);
        back->end_index = fore->end_index = ByteIndex(utf8, m_selEnd);
        pango_attr_list_insert(attrs, back);
        pango_attr_list_insert(attrs, fore);
    }
    pango_layout_set_attributes(m_layout, attrs);
    pango_attr_list_unref(attrs);
    return m_layout;
}

int CRichEditUI::CharAt(Point pt) {
    PangoLayout* layout = Layout();
    Rect rc = m_rcItem.Deflate(m_inset);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(layout, (pt.x - rc.left) * PANGO_SCALE, (pt.y - rc.top + m_scrollY) * PANGO_SCALE, &index,
                             &trailing);
    const char* text = pango_layout_get_text(layout);
    int cp = CharIndex(text, index) + trailing;
    // Hits inside the composition map to the caret, and hits after it move back by its length.
    if (!m_compose.empty() && cp > Caret()) cp = std::max(Caret(), cp - static_cast<int>(m_compose.size()));
    return std::clamp(cp, 0, GetTextLength());
}

void CRichEditUI::DoEvent(TEventUI& event) {
    const bool shift = (event.wKeyState & UIKEY_SHIFT) != 0;
    const bool vertical = event.Type == UIEVENT_KEYDOWN && (event.chKey == VK_UP || event.chKey == VK_DOWN ||
                                                            event.chKey == VK_PRIOR || event.chKey == VK_NEXT);
    // Any event other than a vertical key, a timer or a mouse move forgets the remembered column.
    if (!vertical && event.Type != UIEVENT_TIMER && event.Type != UIEVENT_MOUSEMOVE) m_lineX.reset();
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
        case UIEVENT_KILLFOCUS:
            // A focus change in either direction drops any composition and ends a drag selection.
            m_focused = event.Type == UIEVENT_SETFOCUS;
            m_selecting = false;
            m_compose.clear();
            m_composeCursor = 0;
            m_layoutDirty = true;
            Invalidate();
            break;
        case UIEVENT_BUTTONDOWN:
            // A click during composition tells the host to end it and drop its text first.
            if (!m_compose.empty() && m_manager && m_manager->GetHost()) m_manager->GetHost()->ResetInputMethod();
            // IsTripleClick compares this click with the stored double click's time and point; a
            // match selects the whole line.
            if (IsTripleClick(m_doubleClickAt, m_doubleClickPt, event)) {
                // The line, with its line break.
                const int at = CharAt(event.ptMouse);
                const size_t newline = at > 0 ? m_text.rfind(L'\n', at - 1) : std::wstring::npos;
                const size_t end = m_text.find(L'\n', at);
                m_selecting = false;
                SelectRange(newline == std::wstring::npos ? 0 : static_cast<int>(newline) + 1,
                            end == std::wstring::npos ? GetTextLength() : static_cast<int>(end) + 1);
                OfferPrimary();
                break;
            }
            m_selecting = true;
            // Shift-click extends the selection from the anchor.
            MoveCaretTo(CharAt(event.ptMouse), shift);
            break;
        case UIEVENT_DBLCLICK: {
            m_selecting = false;
            m_doubleClickAt = event.dwTimestamp;
            m_doubleClickPt = event.ptMouse;
            // The word at the double-clicked character is selected, and the time and point are
            // kept for spotting a triple click.
            const auto [first, last] = WordAround(m_text, CharAt(event.ptMouse));
            SelectRange(static_cast<int>(first), static_cast<int>(last));
            OfferPrimary();
            break;
        }
        case UIEVENT_MOUSEMOVE:
            // Mouse moves outside a drag return before the scroll to the caret.
            if (!m_selecting) return;
            MoveCaretTo(CharAt(event.ptMouse), true);
            break;
        case UIEVENT_BUTTONUP:
            if (m_selecting) OfferPrimary();
            m_selecting = false;
            return;
        case UIEVENT_MBUTTONDOWN: {
            if (m_readOnly) return;
            const std::wstring primary = GetPrimaryText();
            MoveCaretTo(CharAt(event.ptMouse), false);
            // The middle click pastes the primary selection where it landed, since the caret
            // collapses there first.
            ReplaceSel(primary);
            break;
        }
        case UIEVENT_KEYDOWN:
            // Key combinations that CommandOfKey maps to an edit command run it and end the
            // handling here.
            if (RunCommand(CommandOfKey(event.chKey, event.wKeyState))) break;
            // Without wantreturn, Enter sends "return" to the listeners instead of breaking the
            // line.
            if (event.chKey == VK_RETURN && !m_wantReturn) {
                if (m_manager) m_manager->SendNotify(this, L"return");
            } else if (event.chKey == VK_BACK && !m_readOnly) {
                // Backspace with no selection selects the character before the caret so that
                // InsertPieces removes it; at the start of the text nothing is deleted.
                if (!HasSelection() && m_selStart > 0) --m_selStart;
                if (HasSelection()) InsertPieces({}, {});
            } else if (event.chKey == VK_DELETE) {
                DeleteForward();
            } else if (event.chKey == VK_LEFT || event.chKey == VK_RIGHT || event.chKey == VK_HOME ||
                       event.chKey == VK_END || vertical) {
                MoveCaret(event.chKey, event.wKeyState);
                if (shift) OfferPrimary();
            } else if (event.chKey == VK_TAB) {
                // Tab goes to the base control and returns before the scroll to the caret.
                CControlUI::DoEvent(event);
                return;
            }
            break;
        case UIEVENT_CHAR:
            if (RunCommand(CommandOfChar(event.chKey, event.wKeyState))) break;
            if (event.chKey == L'\r' || event.chKey == L'\n') {
                // Line breaks are inserted only as "\n"; with wantreturn off the Enter character
                // is ignored here.
                if (m_wantReturn) ReplaceSel(L"\n");
            } else if (event.chKey >= 0x20 && event.chKey != 0x7F) {
                // m_typing marks the insertion as typed for the history record InsertPieces makes.
                m_typing = true;
                ReplaceSel(std::wstring(1, event.chKey));
                m_typing = false;
            }
            break;
        default:
            CControlUI::DoEvent(event);
            return;
    }
    // Every case that breaks rather than returns keeps the caret in view.
    ScrollToCaret();
}

void CRichEditUI::PaintText(cairo_t* cr) {
    PangoLayout* layout = Layout();
    Rect rc = m_rcItem.Deflate(m_inset);
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_clip(cr);
    uint32_t bgr = m_format.crTextColor;
    // crTextColor is 0x00BBGGRR, so red comes from the low byte.
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
    int top = rc.top - m_scrollY;
    cairo_move_to(cr, rc.left, top);
    // The layout is drawn from the inner rectangle's top, moved up by the scroll offset; the
    // pictures' shape boxes are left blank and are filled in below.
    pango_cairo_show_layout(cr, layout);

    const char* text = pango_layout_get_text(layout);
    int picture = 0;
    for (int cp = 0; cp < GetTextLength(); ++cp) {
        if (m_text[cp] != kObjectChar) continue;
        const InlinePicture& item = m_pictures[picture++];
        PangoRectangle pos;
        int index = ByteIndex(text, ShownIndex(cp));
        pango_layout_index_to_pos(layout, index, &pos);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int baseline = 0;
        // Finds the line that holds the picture's byte to get its baseline, so the picture's
        // bottom sits on the baseline as its shape box does in Layout.
        while (true) {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            if (index >= line->start_index && index < line->start_index + line->length) {
                baseline = pango_layout_iter_get_baseline(iter);
                break;
            }
            if (!pango_layout_iter_next_line(iter)) break;
        }
        pango_layout_iter_free(iter);
        // The top is set once the picture's height is known.
        Rect box{rc.left + pos.x / PANGO_SCALE, 0, rc.left + (pos.x + pos.width) / PANGO_SCALE,
                 top + baseline / PANGO_SCALE};
        cairo_surface_t* image = m_manager ? m_manager->GetImage(item.path) : nullptr;
        int height = image ? cairo_image_surface_get_height(image) : kPictureSide;
        box.top = box.bottom - height;
        if (image) {
            cairo_set_source_surface(cr, image, box.left, box.top);
            cairo_paint(cr);
        } else {
            // A picture that cannot be loaded shows as a grey one-pixel frame of kPictureSide
            // height.
            CRenderEngine::DrawBorder(cr, box, 1, 0xFF808080);
        }
    }
    // The caret shows only when the edit is focused and editable, and is hidden under a selection
    // unless a composition is in progress.
    if (m_focused && !m_readOnly && (!HasSelection() || !m_compose.empty()))
        CRenderEngine::DrawColor(cr, CaretRect(), 0xFF000000);
    cairo_restore(cr);
}

}  // namespace ui

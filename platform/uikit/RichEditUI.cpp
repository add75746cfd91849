#include "platform/uikit/RichEditUI.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/uikit/Clipboard.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/WindowMessages.h"
#include "platform/win/TextCodec.h"

namespace ui {

struct CRichEditUI::Piece {
    wchar_t ch;
    InlinePicture picture;
};

namespace {

constexpr int kPictureSide = 24;

// What the program copied last, pictures included; pasted instead of the
// desktop clipboard's text while that text is still the copy's.
struct RichCopy {
    std::wstring plain;
    std::vector<std::pair<wchar_t, InlinePicture>> pieces;
    bool valid = false;
};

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

int ByteIndex(const std::string& utf8, int cp) {
    return static_cast<int>(g_utf8_offset_to_pointer(utf8.c_str(), cp) - utf8.c_str());
}

}  // namespace

CRichEditUI::CRichEditUI() {
    m_format.cbSize = 10;
    m_format.crTextColor = 0;
}

CRichEditUI::~CRichEditUI() {
    if (m_layout) g_object_unref(m_layout);
}

std::wstring CRichEditUI::GetClass() const { return L"RichEditUI"; }

void* CRichEditUI::GetInterface(std::wstring_view name) {
    if (name == L"RichEdit") return this;
    return CControlUI::GetInterface(name);
}

void CRichEditUI::SetText(const std::wstring& text) {
    m_text = PlainText(text);
    if (m_limit > 0 && m_text.size() > static_cast<size_t>(m_limit)) m_text.resize(m_limit);
    m_pictures.clear();
    m_selStart = m_selEnd = m_anchor = GetTextLength();
    m_history.Clear();
    Changed();
}

std::wstring CRichEditUI::GetTextRange(int start, int end) const {
    start = std::clamp(start, 0, GetTextLength());
    end = std::clamp(end, start, GetTextLength());
    return m_text.substr(start, end - start);
}

int CRichEditUI::PictureIndexAt(int cp) const {
    return static_cast<int>(std::count(m_text.begin(), m_text.begin() + cp, kObjectChar));
}

const InlinePicture* CRichEditUI::GetPictureAt(int cp) const {
    if (cp < 0 || cp >= GetTextLength() || m_text[cp] != kObjectChar) return nullptr;
    return &m_pictures[PictureIndexAt(cp)];
}

void CRichEditUI::SetSel(int start, int end) {
    int length = GetTextLength();
    if (end < 0 || end > length) end = length;
    if (start < 0) start = end = length;
    start = std::clamp(start, 0, end);
    m_anchor = m_selStart = start;
    m_selEnd = end;
    m_layoutDirty = true;
    Invalidate();
}

void CRichEditUI::GetSel(int& start, int& end) const {
    start = m_selStart;
    end = m_selEnd;
}

std::wstring CRichEditUI::GetSelText() const { return GetTextRange(m_selStart, m_selEnd); }

std::vector<CRichEditUI::Piece> CRichEditUI::PiecesOf(int start, int end) const {
    std::vector<Piece> pieces;
    int picture = PictureIndexAt(start);
    for (int cp = start; cp < end; ++cp) {
        if (m_text[cp] == kObjectChar)
            pieces.push_back({kObjectChar, m_pictures[picture++]});
        else
            pieces.push_back({m_text[cp], {}});
    }
    return pieces;
}

void CRichEditUI::DeleteRange(int start, int end) {
    int first = PictureIndexAt(start);
    int count = static_cast<int>(std::count(m_text.begin() + start, m_text.begin() + end, kObjectChar));
    m_pictures.erase(m_pictures.begin() + first, m_pictures.begin() + first + count);
    m_text.erase(start, end - start);
}

// Like a rich edit with a text limit, an insertion takes what fits of its
// text: a long paste is cut at the limit, a key press at the limit is refused.
bool CRichEditUI::InsertPieces(const std::vector<Piece>& given) {
    if (m_readOnly) return false;
    std::vector<Piece> pieces = given;
    if (m_limit > 0) {
        const size_t kept = m_text.size() - (m_selEnd - m_selStart);
        const size_t room = kept < static_cast<size_t>(m_limit) ? m_limit - kept : 0;
        if (!pieces.empty() && room == 0) return false;
        if (pieces.size() > room) pieces.resize(room);
    }
    m_history.Record({m_text, m_pictures, m_selStart, m_selEnd}, m_typing);
    DeleteRange(m_selStart, m_selEnd);
    int cp = m_selStart;
    int picture = PictureIndexAt(cp);
    std::wstring inserted;
    std::vector<InlinePicture> pictures;
    for (const Piece& piece : pieces) {
        inserted += piece.ch;
        if (piece.ch == kObjectChar) pictures.push_back(piece.picture);
    }
    m_text.insert(cp, inserted);
    m_pictures.insert(m_pictures.begin() + picture, pictures.begin(), pictures.end());
    m_selStart = m_selEnd = m_anchor = cp + static_cast<int>(inserted.size());
    Changed();
    return true;
}

bool CRichEditUI::ReplaceSel(const std::wstring& text) {
    std::vector<Piece> pieces;
    for (wchar_t ch : text) {
        // Picture characters without their picture are left out.
        if (ch != kObjectChar && ch != L'\r') pieces.push_back({ch, {}});
    }
    return InsertPieces(pieces);
}

bool CRichEditUI::InsertPicture(const InlinePicture& picture) { return InsertPieces({{kObjectChar, picture}}); }

void CRichEditUI::Clear() { SetText(L""); }

void CRichEditUI::CommitText(const std::wstring& text) { ReplaceSel(text); }

bool CRichEditUI::Undo() {
    if (m_readOnly) return false;
    std::optional<State> before = m_history.Undo();
    if (!before) return false;
    m_text = std::move(before->text);
    m_pictures = std::move(before->pictures);
    m_anchor = m_selStart = before->selStart;
    m_selEnd = before->selEnd;
    Changed();
    return true;
}

void CRichEditUI::MoveCaretTo(int cp, bool extend) {
    cp = std::clamp(cp, 0, GetTextLength());
    if (extend) {
        m_selStart = std::min(cp, m_anchor);
        m_selEnd = std::max(cp, m_anchor);
    } else {
        m_anchor = m_selStart = m_selEnd = cp;
    }
    m_history.EndTyping();
    m_layoutDirty = true;
    Invalidate();
}

void CRichEditUI::MoveCaret(uint32_t key, uint32_t modifiers) {
    const bool extend = (modifiers & UIKEY_SHIFT) != 0;
    const bool wholeText = (modifiers & UIKEY_CONTROL) != 0;
    const int caret = Caret();
    switch (key) {
        case VK_LEFT:
            // Without Shift a selection collapses to its start first.
            MoveCaretTo(extend || !HasSelection() ? caret - 1 : m_selStart, extend);
            break;
        case VK_RIGHT:
            MoveCaretTo(extend || !HasSelection() ? caret + 1 : m_selEnd, extend);
            break;
        case VK_HOME: {
            size_t newline = caret > 0 ? m_text.rfind(L'\n', caret - 1) : std::wstring::npos;
            MoveCaretTo(wholeText || newline == std::wstring::npos ? 0 : static_cast<int>(newline) + 1, extend);
            break;
        }
        case VK_END: {
            size_t newline = m_text.find(L'\n', caret);
            MoveCaretTo(wholeText || newline == std::wstring::npos ? GetTextLength() : static_cast<int>(newline),
                        extend);
            break;
        }
        default:
            break;
    }
}

void CRichEditUI::DeleteForward() {
    if (m_readOnly) return;
    if (!HasSelection()) {
        if (m_selEnd >= GetTextLength()) return;
        ++m_selEnd;
    }
    InsertPieces({});
}

void CRichEditUI::Copy() const {
    if (!HasSelection()) return;
    RichCopy& copy = LastCopy();
    copy.pieces.clear();
    for (const Piece& piece : PiecesOf(m_selStart, m_selEnd)) copy.pieces.emplace_back(piece.ch, piece.picture);
    copy.plain = PlainText(GetSelText());
    copy.valid = true;
    SetClipboardText(copy.plain);
}

void CRichEditUI::Cut() {
    if (m_readOnly || !HasSelection()) return;
    Copy();
    InsertPieces({});
}

bool CRichEditUI::CanPaste() const {
    if (m_readOnly) return false;
    if (GtkSurface::DisplayAvailable()) return ClipboardHasText();
    return LastCopy().valid;
}

void CRichEditUI::Paste() {
    if (m_readOnly) return;
    const RichCopy& copy = LastCopy();
    std::wstring desktop;
    bool fromDesktop = false;
    if (GtkSurface::DisplayAvailable()) {
        desktop = GetClipboardText();
        if (desktop.empty()) return;
        fromDesktop = !copy.valid || desktop != copy.plain;
    } else if (!copy.valid) {
        return;
    }
    if (fromDesktop) {
        ReplaceSel(desktop);
        return;
    }
    std::vector<Piece> pieces;
    for (const auto& [ch, picture] : copy.pieces) pieces.push_back({ch, picture});
    InsertPieces(pieces);
}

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
    if (m_layout && !m_layoutDirty && pango_layout_get_width(m_layout) == std::max(rc.GetWidth(), 1) * PANGO_SCALE)
        return m_layout;
    if (!m_layout) m_layout = pango_layout_new(TextLayout::SharedContext());
    m_layoutDirty = false;
    std::string utf8 = win::WideToUtf8(m_text);
    pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));
    pango_layout_set_width(m_layout, std::max(rc.GetWidth(), 1) * PANGO_SCALE);
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);

    PangoFontDescription* font = nullptr;
    if (m_format.szFaceName[0] == 0 && m_manager) font = pango_font_description_copy(m_manager->GetFontDescription(-1));
    if (!font) font = pango_font_description_new();
    if (m_format.szFaceName[0]) pango_font_description_set_family(font, win::WideToUtf8(m_format.szFaceName).c_str());
    int points = m_format.yHeight > 0 ? m_format.yHeight / 20 : static_cast<int>(m_format.cbSize);
    if (points > 0) pango_font_description_set_size(font, points * PANGO_SCALE);
    pango_font_description_set_weight(font, (m_format.dwEffects & 1) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, (m_format.dwEffects & 2) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(m_layout, font);
    pango_font_description_free(font);

    PangoAttrList* attrs = pango_attr_list_new();
    if (m_format.dwEffects & 4) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    int picture = 0;
    for (int cp = 0; cp < GetTextLength(); ++cp) {
        if (m_text[cp] != kObjectChar) continue;
        Size side{kPictureSide, kPictureSide};
        if (cairo_surface_t* image = m_manager ? m_manager->GetImage(m_pictures[picture].path) : nullptr) {
            side = {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
        }
        ++picture;
        PangoRectangle box{0, -side.cy * PANGO_SCALE, side.cx * PANGO_SCALE, side.cy * PANGO_SCALE};
        PangoAttribute* shape = pango_attr_shape_new(&box, &box);
        shape->start_index = ByteIndex(utf8, cp);
        shape->end_index = ByteIndex(utf8, cp + 1);
        pango_attr_list_insert(attrs, shape);
    }
    if (HasSelection()) {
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
    int cp = static_cast<int>(g_utf8_pointer_to_offset(text, text + index)) + trailing;
    return std::clamp(cp, 0, GetTextLength());
}

void CRichEditUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_SETFOCUS:
        case UIEVENT_KILLFOCUS:
            m_focused = event.Type == UIEVENT_SETFOCUS;
            Invalidate();
            return;
        case UIEVENT_BUTTONDOWN:
        case UIEVENT_DBLCLICK:
            m_selecting = true;
            m_history.EndTyping();
            m_anchor = CharAt(event.ptMouse);
            m_selStart = m_selEnd = m_anchor;
            m_layoutDirty = true;
            Invalidate();
            return;
        case UIEVENT_MOUSEMOVE:
            if (m_selecting) {
                int cp = CharAt(event.ptMouse);
                m_selStart = std::min(cp, m_anchor);
                m_selEnd = std::max(cp, m_anchor);
                m_layoutDirty = true;
                Invalidate();
            }
            return;
        case UIEVENT_BUTTONUP:
            m_selecting = false;
            return;
        case UIEVENT_KEYDOWN:
            if (event.chKey == VK_RETURN && !m_wantReturn) {
                if (m_manager) m_manager->SendNotify(this, L"return");
            } else if (event.chKey == VK_BACK && !m_readOnly) {
                if (!HasSelection() && m_selStart > 0) --m_selStart;
                if (HasSelection()) InsertPieces({});
            } else if (event.chKey == VK_DELETE) {
                DeleteForward();
            } else if (event.chKey == VK_LEFT || event.chKey == VK_RIGHT || event.chKey == VK_HOME ||
                       event.chKey == VK_END) {
                MoveCaret(event.chKey, event.wKeyState);
            } else if (event.chKey == VK_TAB) {
                CControlUI::DoEvent(event);
            }
            return;
        case UIEVENT_CHAR:
            switch (event.chKey) {
                case 0x01:
                    SetSelAll();
                    return;
                case 0x03:
                    Copy();
                    return;
                case 0x16:
                    Paste();
                    return;
                case 0x18:
                    Cut();
                    return;
                case 0x1A:
                    Undo();
                    return;
                case L'\r':
                case L'\n':
                    if (m_wantReturn) ReplaceSel(L"\n");
                    return;
                default:
                    if (event.chKey >= 0x20 && event.chKey != 0x7F) {
                        m_typing = true;
                        ReplaceSel(std::wstring(1, event.chKey));
                        m_typing = false;
                    }
                    return;
            }
        default:
            CControlUI::DoEvent(event);
    }
}

void CRichEditUI::PaintText(cairo_t* cr) {
    PangoLayout* layout = Layout();
    Rect rc = m_rcItem.Deflate(m_inset);
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_clip(cr);
    uint32_t bgr = m_format.crTextColor;
    cairo_set_source_rgb(cr, (bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0);
    int top = rc.top - m_scrollY;
    cairo_move_to(cr, rc.left, top);
    pango_cairo_show_layout(cr, layout);

    const char* text = pango_layout_get_text(layout);
    int picture = 0;
    for (int cp = 0; cp < GetTextLength(); ++cp) {
        if (m_text[cp] != kObjectChar) continue;
        const InlinePicture& item = m_pictures[picture++];
        PangoRectangle pos;
        int index = static_cast<int>(g_utf8_offset_to_pointer(text, cp) - text);
        pango_layout_index_to_pos(layout, index, &pos);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int baseline = 0;
        while (true) {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            if (index >= line->start_index && index < line->start_index + line->length) {
                baseline = pango_layout_iter_get_baseline(iter);
                break;
            }
            if (!pango_layout_iter_next_line(iter)) break;
        }
        pango_layout_iter_free(iter);
        Rect box{rc.left + pos.x / PANGO_SCALE, 0, rc.left + (pos.x + pos.width) / PANGO_SCALE,
                 top + baseline / PANGO_SCALE};
        cairo_surface_t* image = m_manager ? m_manager->GetImage(item.path) : nullptr;
        int height = image ? cairo_image_surface_get_height(image) : kPictureSide;
        box.top = box.bottom - height;
        if (image) {
            cairo_set_source_surface(cr, image, box.left, box.top);
            cairo_paint(cr);
        } else {
            CRenderEngine::DrawBorder(cr, box, 1, 0xFF808080);
        }
    }
    if (m_focused && !m_readOnly && !HasSelection()) {
        PangoRectangle strong;
        int index = static_cast<int>(g_utf8_offset_to_pointer(text, m_selEnd) - text);
        pango_layout_get_cursor_pos(layout, index, &strong, nullptr);
        int x = rc.left + strong.x / PANGO_SCALE;
        int y = top + strong.y / PANGO_SCALE;
        CRenderEngine::DrawColor(cr, {x, y, x + 1, y + std::max(strong.height / PANGO_SCALE, 1)}, 0xFF000000);
    }
    cairo_restore(cr);
}

}  // namespace ui

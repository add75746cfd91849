// The client's stateless text service: code-page conversion for the network
// layer, Base64, vertical text, the chat input's text as HTML and its
// emoticons, the QR-code picture of a pay link, the placeholders of the chat
// templates, trims and number formats.
//
// Wide text is std::wstring; narrow text is in the encoding each operation
// names. The ANSI code page is UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CAppConfig;
class CAppRoute;

namespace ui {
class IRichEditText;
}

// A character range of a rich edit: cpMin up to (not including) cpMax.
struct CHARRANGE {
    int32_t cpMin = 0;
    int32_t cpMax = 0;
};

class CAppEncode {
public:
    using QrCodeCallback = std::function<void(const std::wstring& path)>;

    // `route` gives the per-user data folder that QR-code pictures go to; it
    // must outlive this object.
    explicit CAppEncode(const CAppRoute& route);
    // The catalogues and fonts that chatToHtml and insertEmotion read; until
    // it is given they find no emotion and no font.
    void setConfig(CAppConfig* config) { m_config = config; }
    virtual ~CAppEncode() = default;

    // Zero-terminated input (null reads as empty) into `out` (replaced).
    // Bytes that do not decode become U+FFFD. Always true.
    virtual bool utf8ToAnsi(const char* utf8, std::string& out) const;
    virtual bool ansiToUtf8(const char* ansi, std::string& out) const;

    // Standard alphabet with "=" fill, no line breaks. True when `out` (replaced)
    // is not empty.
    virtual bool base64Encode(const std::string& bytes, std::string& out) const;
    // Accepts text with or without its "=" fill; the fill yields no bytes.
    // False, with `out` untouched, for a character outside the alphabet
    // (blanks and line breaks included) or a misplaced "="; false too when
    // nothing decodes.
    virtual bool base64Decode(const std::string& text, std::string& out) const;

    // Appends the text with the UI kit's line break "{n}" between characters,
    // so that it reads top to bottom. Always true.
    virtual bool toVerticalText(std::wstring text, std::wstring& out) const;

    // The chat input as HTML. Type 1: the text, each emoticon of the
    // catalogue as <img src='{FACE}icon'/> ("{FACE}" stands for the emotion
    // folder), other pictures left out, trimmed. Type 2: the same inside the
    // font of `fontKind` (face, size, colour, bold/italic/underline). Any
    // other type, an empty input or no control: empty. Typed text and the
    // face name are HTML-escaped, so they cannot add markup.
    virtual std::wstring chatToHtml(int type, int fontKind, const ui::IRichEditText* edit) const;
    // The characters of `range` into `out` (replaced; pictures as U+FFFC);
    // returns how many, 0 for no range or an empty or reversed one.
    virtual int getRichEditRange(const ui::IRichEditText* edit, const CHARRANGE* range, std::wstring& out) const;
    // What holds the control's embedded pictures (read them with
    // GetPictureAt); null without a control.
    virtual const ui::IRichEditText* getRichEditOle(const ui::IRichEditText* edit) const;
    virtual int getRichEditLength(const ui::IRichEditText* edit) const;
    // Puts the emoticon of that id in place of the control's selection,
    // scrolls to the end and focuses the control. False, with the control
    // unchanged, when the emotion is not in the catalogue or its picture
    // file is missing (http:// pictures are not checked).
    virtual bool insertEmotion(ui::IRichEditText* edit, int emotionId) const;

    // True when the text from the last "." on is ".zip", ASCII case ignored.
    virtual bool isZipFile(std::wstring path) const;

    // Writes the text as a QR code (error correction H, 8-bit mode) into the
    // 24-bit bitmap "wechatcode.bmp" of the per-user data folder, 5 by 5
    // pixels a module, rows stored top first; calls `callback` with the file's
    // path once the file is completely written, and not at all otherwise.
    virtual void saveQrCodeBitmap(std::wstring text, QrCodeCallback callback) const;

    virtual bool endsWith(const std::wstring& text, const std::wstring& suffix) const;

    // Replace every occurrence of `placeholder`, left to right; the inserted
    // text is never searched again. An empty text or placeholder changes
    // nothing.
    virtual std::wstring& replaceInt64(std::wstring& text, std::wstring placeholder, int64_t value) const;
    virtual std::wstring& replaceInt(std::wstring& text, std::wstring placeholder, int value) const;
    virtual std::wstring& replaceText(std::wstring& text, std::wstring placeholder, std::wstring value) const;

    // Remove blanks, line feeds, carriage returns and tabs from one end or
    // both; a text made only of line feeds, carriage returns and tabs stays as
    // it is.
    virtual std::wstring& trimLeft(std::wstring& text) const;
    virtual std::wstring& trimRight(std::wstring& text) const;
    virtual std::wstring& trim(std::wstring& text) const;

    // 1234567 gives "1,234,567"; a negative value keeps its sign in front.
    virtual std::wstring formatThousands(int64_t value) const;
    // Each character of the decimal text followed by a blank: "3 0 5 ".
    virtual std::wstring formatSpacedDigits(int64_t value) const;
    // Wide printf formatting, where %s and %c take wide arguments and %S and
    // %C narrow ones, as the program's format texts are written. Empty when
    // the format cannot be applied.
    virtual std::wstring format(const wchar_t* formatText, ...) const;

private:
    const CAppRoute& m_route;
    CAppConfig* m_config = nullptr;
};

// XML documents as files: the bytes of a file turned into the document's wide
// text and back, in the encoding that the file's byte order mark, the
// document's declaration or a look at the bytes gives.
#pragma once

#include <string>
#include <string_view>

// Decodes a whole file's bytes. `result` receives the diagnostic notes and
// `docFlags` the byte order mark bits found.
void DecodeXmlTextFile(std::string_view bytes, std::wstring& text, std::wstring& result, unsigned& docFlags);

struct XmlEncodedText {
    std::string bytes;      // the mark, then the encoded text
    std::wstring result;    // the encoding and the notes
    unsigned docFlags = 0;  // the mark bits written
};

// Encodes a document's text for saving: with the mark of `docFlags`, in the
// encoding that the document declares, UTF-8 when it declares none and starts
// with "<", otherwise the ANSI code page.
XmlEncodedText EncodeXmlTextFile(std::wstring_view text, unsigned docFlags);

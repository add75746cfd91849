// The XML reading path: bytes of a file through encoding detection into the
// document, then navigation, value reads and edits. Checks that the index an
// edit leaves behind is the one a fresh parse of the edited text builds, and
// that saving in a Unicode encoding reads back the same text.
#include "xml/XmlDocument.h"
#include "xml/XmlTextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxCompared = 4096;

// The edited index and a fresh parse of the edited text must hold the same
// elements under the same parents in the same order (indexes may differ: an
// edit numbers its new element last).
void ExpectSameTree(const CXmlDocument& edited, int editedParent, const CXmlDocument& fresh, int freshParent,
                    int& budget) {
    int a = 0;
    int b = 0;
    while (budget-- > 0) {
        a = edited.findSibling(editedParent, a, L"");
        b = fresh.findSibling(freshParent, b, L"");
        if ((a == 0) != (b == 0)) {
            std::abort();
        }
        if (a == 0) {
            return;
        }
        if (edited.getTagName(a) != fresh.getTagName(b)) {
            std::abort();
        }
        ExpectSameTree(edited, a, fresh, b, budget);
    }
}

void ExpectSameIndex(const CXmlDocument& edited) {
    CXmlDocument fresh;
    fresh.setDoc(edited.getDoc());
    int budget = kMaxCompared;
    ExpectSameTree(edited, 0, fresh, 0, budget);
}

// Visits every element, depth first, reading what readers read.
void Walk(CXmlDocument& doc, int depthLeft) {
    while (doc.findElem()) {
        doc.getData();
        doc.getAttrib(L"id");
        doc.getAttrib(doc.getTagName());
        if (depthLeft > 0 && doc.intoElem()) {
            Walk(doc, depthLeft - 1);
            doc.leaveElem();
        }
    }
}

void CheckSaveReadsBack(CXmlDocument& doc) {
    std::string bytes;
    doc.encodeDoc(bytes);
    const std::wstring& result = doc.getResult();
    const bool unicode = result.rfind(L"UTF-8 ", 0) == 0 || result.rfind(L"UTF-16", 0) == 0;
    const std::wstring& text = doc.getDoc();
    if (!unicode || (!text.empty() && text[0] == 0xFEFF)) {
        return;
    }
    std::wstring reread;
    std::wstring notes;
    unsigned flags = 0;
    DecodeXmlTextFile(bytes, reread, notes, flags);
    if (reread != text) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::wstring text;
    std::wstring result;
    unsigned flags = 0;
    DecodeXmlTextFile(bytes, text, result, flags);

    CXmlDocument doc;
    doc.setDoc(text);
    Walk(doc, 8);

    CXmlDocument edited;
    edited.setDoc(text);
    if (edited.findElem()) {
        edited.setAttrib(L"id", L"a\"b<&'>");
        edited.addElem(L"k", L"1<2", CXmlDocument::kAddChild);
        edited.addElem(L"v", L"", CXmlDocument::kAddChild);
        if (edited.intoElem() && edited.findElem()) {
            edited.setAttribInt(L"n", static_cast<int>(size));
            edited.addElem(L"w");
            edited.leaveElem();
        }
        edited.addElem(L"after");
        ExpectSameIndex(edited);
    }
    CheckSaveReadsBack(doc);
    return 0;
}

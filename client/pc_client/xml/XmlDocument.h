// The client's XML document: the whole document as one wide text plus an
// index of where each element lies in it. Values are cut out of the text on
// demand, and edits change the text in place and keep the index in step, so
// the text is always the document as it will be saved.
//
// Navigation works on one level at a time: findElem moves forward among the
// children of the parent position, intoElem steps under the current element,
// leaveElem comes back up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CXmlDocument {
public:
    // addElem flag: insert under the current element, after the child position.
    static constexpr int kAddChild = 0x4000;

    // Byte order mark bits of the document flags, kept from load to save.
    static constexpr unsigned kUtf16LeMark = 0x1;
    static constexpr unsigned kUtf8Mark = 0x4;
    static constexpr unsigned kUtf16BeMark = 0x80;

    CXmlDocument();

    // Replaces the text and parses it; false when it is not one well-formed
    // element (the index still describes what recovery made of it).
    bool setDoc(std::wstring_view text);
    bool setDoc(const wchar_t* text);
    bool setDoc(std::wstring&& text);
    bool parse();

    // Moves forward on the current level to the next element of that name (any
    // element for an empty name). Never goes back or wraps.
    bool findElem(std::wstring_view name = {});
    // The element after `after` (or the first child of `parent` when `after` is
    // 0) whose name matches; 0 when the level ends.
    int findSibling(int parent, int after, std::wstring_view name) const;
    bool intoElem();
    bool leaveElem();

    std::wstring getTagName() const;
    // The name of the element with that index (from findSibling); empty for 0.
    std::wstring getTagName(int index) const;
    std::wstring getData() const;
    std::wstring getAttrib(std::wstring_view name) const;
    bool setAttrib(std::wstring_view name, std::wstring_view value);
    bool setAttribInt(std::wstring_view name, int value);
    // Flags 0 insert after the current element, kAddChild under it.
    bool addElem(std::wstring_view name, std::wstring_view text = {}, int flags = 0);

    // Files in their own encoding (byte order mark, declared encoding, or a
    // guess between UTF-8 and the ANSI code page). save replaces the file only
    // once the new contents are written in full.
    bool load(const std::wstring& path);
    bool save(const std::wstring& path);
    static bool readTextFile(const std::wstring& path, std::wstring& text, std::wstring& result, unsigned& docFlags);
    // The bytes save would write, for writers that store them elsewhere (for
    // instance enciphered).
    bool encodeDoc(std::string& bytes);

    const std::wstring& getDoc() const { return m_doc; }
    // Notes of the last load or save and the first parse error.
    const std::wstring& getResult() const { return m_result; }
    unsigned getDocFlags() const { return m_docFlags; }
    int getParentPos() const { return m_parentPos; }
    int getCurrentPos() const { return m_currentPos; }
    int getChildPos() const { return m_childPos; }
    bool isWellFormed() const;

private:
    // One element's place in the text and its links. Record 0 is the document.
    struct ElemRecord {
        int start = 0;   // offset of "<"
        int length = 0;  // to the end of the end tag (of the start tag without one)
        int startTagLength = 0;
        int endTagLength = 0;  // 0 when there is no end tag
        unsigned flags = 0;
        int depth = 0;
        int parent = 0;
        int firstChild = 0;
        int nextSibling = 0;
        int prevSibling = 0;  // the first child holds the last child here
    };
    static constexpr unsigned kFirstChild = 1u << 19;
    static constexpr unsigned kNoEndTag = 1u << 20;
    static constexpr unsigned kStrayEndTag = 1u << 21;
    static constexpr unsigned kIllFormed = 1u << 23;

    struct OpenElem {
        int index;
        size_t nameLength;
    };

    int newElem(int start, int startTagLength, int parent);
    void appendChild(int parent, int child);
    void closeByRecovery(std::vector<OpenElem>& open, size_t first, int container);
    void finishIndex();
    void resetPositions();
    std::wstring_view elemName(int index) const;
    bool nameMatches(int index, std::wstring_view name) const;
    std::wstring_view attributeArea(int index) const;
    void linkAfter(int parent, int after, int child);
    int lastChild(int parent) const;
    void replaceText(int container, size_t offset, size_t removed, std::wstring_view inserted);
    void shiftSubtree(int root, int delta);
    void shiftFollowing(int container, size_t offset, int delta);
    size_t insertionPoint(int parent, int after) const;

    std::wstring m_doc;
    std::wstring m_result;
    int m_parentPos = 0;
    int m_currentPos = 0;
    int m_childPos = 0;
    int m_nodeType = 0;
    unsigned m_docFlags = 0;
    std::vector<ElemRecord> m_elems;
};

/*
 * Parses a wide-character document into a flat table of element records, then walks that table
 * with a cursor. Record 0 stands for the document itself, and index 0 also means none in every
 * link. Each element keeps offsets of its tags into the stored text, plus its parent, first child
 * and siblings. parse scans tokens with a stack of open elements, repairs mismatched or missing
 * end tags by leaving inner elements with only a start tag, and collects errors in m_result.
 * findElem, intoElem and leaveElem move the parent, current and child positions that getTagName,
 * getData and getAttrib read.
 */
#include "xml/XmlDocument.h"

#include "xml/XmlEntities.h"
#include "xml/XmlScanner.h"

// Parsing the empty text leaves only record 0 and the error "Empty document", so a new object is
// not well formed.
CXmlDocument::CXmlDocument() { parse(); }

bool CXmlDocument::setDoc(std::wstring_view text) {
    m_doc.assign(text);
    // Cleared first, so m_result holds only this text's errors.
    m_result.clear();
    return parse();
}

bool CXmlDocument::setDoc(std::wstring&& text) {
    m_doc = std::move(text);
    m_result.clear();
    return parse();
}

bool CXmlDocument::setDoc(const wchar_t* text) {
    // A null pointer is read as empty text.
    return setDoc(text != nullptr ? std::wstring_view(text) : std::wstring_view());
}

// Puts the cursor at the document level, before any element.
void CXmlDocument::resetPositions() {
    m_parentPos = 0;
    m_currentPos = 0;
    m_childPos = 0;
    m_nodeType = 0;
}

// The length starts as the start tag alone and grows when the end tag is matched. The returned
// index is never 0, because parse makes record 0 first.
int CXmlDocument::newElem(int start, int startTagLength, int parent) {
    ElemRecord elem;
    elem.start = start;
    elem.length = startTagLength;
    elem.startTagLength = startTagLength;
    elem.parent = parent;
    m_elems.push_back(elem);
    return static_cast<int>(m_elems.size() - 1);
}

// Children form a list through nextSibling that ends at 0, while the first child's prevSibling
// points to the last child, so appending takes constant time. For example, adding 3 and then 5
// under one parent gives firstChild 3, 3.nextSibling 5, 5.prevSibling 3 and 3.prevSibling 5.
void CXmlDocument::appendChild(int parent, int child) {
    ElemRecord& owner = m_elems[parent];
    if (owner.firstChild == 0) {
        owner.firstChild = child;
        m_elems[child].prevSibling = child;
        return;
    }
    ElemRecord& first = m_elems[owner.firstChild];
    const int last = first.prevSibling;
    m_elems[last].nextSibling = child;
    m_elems[child].prevSibling = last;
    first.prevSibling = child;
}

// Elements open[first..] lose their end tags: each keeps only its start tag,
// and everything that stood inside them moves up to follow them, in order,
// as children of `container`. Each element is moved at most once, so a
// document of unclosed tags costs linear time.
void CXmlDocument::closeByRecovery(std::vector<OpenElem>& open, size_t first, int container) {
    // Stray end-tag marks pass outward one level at a time, innermost first, so each one also
    // reaches container. For example, with open a, b, c, first 1 and container a, c's mark goes to
    // b, and then b's mark, now including c's, goes to a.
    for (size_t j = open.size(); j-- > first;) {
        const unsigned stray = m_elems[open[j].index].flags & kStrayEndTag;
        const int outer = j > first ? open[j - 1].index : container;
        m_elems[outer].flags |= stray;
    }
    // Outer elements go first. An inner open element, already a child of the one before it,
    // therefore moves among that element's children, and its own children follow after it, keeping
    // document order.
    for (size_t j = first; j < open.size(); ++j) {
        ElemRecord& elem = m_elems[open[j].index];
        elem.length = elem.startTagLength;
        elem.endTagLength = 0;
        elem.flags |= kNoEndTag;
        const int moved = elem.firstChild;
        if (moved == 0) {
            continue;
        }
        elem.firstChild = 0;
        // Read before the links change, because the moved run's last element becomes the
        // container's new last child.
        const int movedLast = m_elems[moved].prevSibling;
        for (int child = moved; child != 0; child = m_elems[child].nextSibling) {
            m_elems[child].parent = container;
        }
        ElemRecord& owner = m_elems[container];
        if (owner.firstChild == 0) {
            owner.firstChild = moved;
            continue;
        }
        ElemRecord& ownerFirst = m_elems[owner.firstChild];
        const int ownerLast = ownerFirst.prevSibling;
        m_elems[ownerLast].nextSibling = moved;
        m_elems[moved].prevSibling = ownerLast;
        // The container's first child now wraps to the moved run's last element, and moved gets a
        // real previous sibling.
        ownerFirst.prevSibling = movedLast;
    }
    // The closed elements leave the stack, while any element below first stays open.
    open.resize(first);
}

// Depths and first-child marks follow from the links; records are in document
// order, so a parent always comes before its children.
void CXmlDocument::finishIndex() {
    // Record 0 is skipped, and top-level elements get depth 0.
    for (size_t i = 1; i < m_elems.size(); ++i) {
        ElemRecord& elem = m_elems[i];
        const ElemRecord& parent = m_elems[elem.parent];
        elem.depth = elem.parent == 0 ? 0 : parent.depth + 1;
        if (parent.firstChild == static_cast<int>(i)) {
            elem.flags |= kFirstChild;
        }
    }
}

bool CXmlDocument::parse() {
    resetPositions();
    m_elems.clear();
    // Guesses one element per 64 characters, plus a few, to limit reallocation.
    m_elems.reserve(m_doc.size() / 64 + 8);
    m_elems.emplace_back();
    // Record 0 spans the whole text.
    m_elems[0].length = static_cast<int>(m_doc.size());

    std::wstring error;
    bool illFormed = false;
    // Every problem marks the document ill formed, but only the first message is kept.
    auto fail = [&](std::wstring text) {
        illFormed = true;
        if (error.empty()) {
            error = std::move(text);
        }
    };

    const std::wstring_view text(m_doc);
    std::vector<OpenElem> open;
    open.reserve(6);
    size_t offset = 0;
    while (offset < text.size()) {
        const XmlToken token = ScanXmlToken(text, offset);
        if (token.kind == XmlTokenKind::StartTag) {
            // With nothing open, the new element goes under record 0, at top level.
            const int parent = open.empty() ? 0 : open.back().index;
            const int index = newElem(static_cast<int>(token.start), static_cast<int>(token.end - token.start), parent);
            appendChild(parent, index);
            // An empty-element tag has no end tag to wait for, so it is never pushed.
            if (!token.emptyTag) {
                open.push_back({index, XmlTagName(text, token.start).size()});
            }
        } else if (token.kind == XmlTokenKind::EndTag) {
            const std::wstring_view name = XmlTagName(text, token.start);
            // Searches the open stack from the innermost element outward for the nearest element
            // with this name.
            size_t match = open.size();
            while (match-- > 0) {
                if (elemName(open[match].index) == name) {
                    break;
                }
            }
            if (match < open.size()) {
                // Elements opened after the match lose their end tags, and their content moves
                // into the matched element. For example, in <a><b>x</a>, b keeps only its start
                // tag and x follows it inside a.
                if (match + 1 < open.size()) {
                    const int innermost = open.back().index;
                    fail(L"End tag '" + std::wstring(name) + L"' at offset " + std::to_wstring(token.start) +
                         L" does not match start tag '" + std::wstring(elemName(innermost)) + L"' at offset " +
                         std::to_wstring(m_elems[innermost].start));
                    closeByRecovery(open, match + 1, open[match].index);
                }
                ElemRecord& elem = m_elems[open[match].index];
                elem.length = static_cast<int>(token.end) - elem.start;
                elem.endTagLength = static_cast<int>(token.end - token.start);
                // After any recovery, the matched element is the top of the stack.
                open.pop_back();
            } else {
                // An end tag with no open element of its name is skipped. Only the innermost open
                // element, if there is one, is marked.
                if (!open.empty()) {
                    m_elems[open.back().index].flags |= kStrayEndTag;
                }
                fail(L"No start tag for end tag '" + std::wstring(name) + L"' at offset " +
                     std::to_wstring(token.start));
            }
        } else if (token.kind == XmlTokenKind::Error) {
            fail(XmlScanErrorText(token));
        }
        offset = token.end;
    }
    // Elements still open at the end lose their end tags, and their content moves to the document
    // level, which can leave several top-level elements.
    if (!open.empty()) {
        const int innermost = open.back().index;
        fail(L"Element '" + std::wstring(elemName(innermost)) + L"' at offset " +
             std::to_wstring(m_elems[innermost].start) + L" not ended");
        closeByRecovery(open, 0, 0);
    }
    finishIndex();

    // When one of these cases holds, its message replaces the first one kept by fail.
    const int root = m_elems[0].firstChild;
    if (m_doc.empty()) {
        error = L"Empty document";
    } else if (root == 0) {
        error = L"No root element";
    } else if (m_elems[root].nextSibling != 0) {
        error = L"Root element has sibling";
    }
    // Only fail sets this flag. A missing or doubled root is read from the links in isWellFormed
    // instead.
    if (illFormed) {
        m_elems[0].flags |= kIllFormed;
    }
    if (!error.empty()) {
        // The message is added after any text that m_result already holds, with a space between
        // them.
        m_result = m_result.empty() ? error : m_result + L" " + error;
    }
    return isWellFormed();
}

// Well formed means that fail was never called and that there is exactly one top-level element.
bool CXmlDocument::isWellFormed() const {
    const int root = m_elems[0].firstChild;
    return (m_elems[0].flags & kIllFormed) == 0 && root != 0 && m_elems[root].nextSibling == 0;
}

std::wstring_view CXmlDocument::elemName(int index) const {
    return XmlTagName(m_doc, static_cast<size_t>(m_elems[index].start));
}

bool CXmlDocument::nameMatches(int index, std::wstring_view name) const {
    // When XmlSearchName yields empty text, any element matches.
    const std::wstring_view wanted = XmlSearchName(name);
    return wanted.empty() || elemName(index) == wanted;
}

int CXmlDocument::findSibling(int parent, int after, std::wstring_view name) const {
    const int count = static_cast<int>(m_elems.size());
    // An out-of-range parent or after gives 0, meaning not found. An after of 0 starts at the
    // parent's first child, and any other value starts at the sibling after it.
    if (parent < 0 || parent >= count || after < 0 || after >= count) {
        return 0;
    }
    int index = after != 0 ? m_elems[after].nextSibling : m_elems[parent].firstChild;
    while (index != 0 && !nameMatches(index, name)) {
        index = m_elems[index].nextSibling;
    }
    return index;
}

bool CXmlDocument::findElem(std::wstring_view name) {
    // Searches forward from the current element, so repeated calls step through the matching
    // siblings. On failure the cursor stays where it was.
    const int found = findSibling(m_parentPos, m_currentPos, name);
    if (found == 0) {
        return false;
    }
    m_currentPos = found;
    m_parentPos = m_elems[found].parent;
    // Reset so that a following intoElem starts at the first child.
    m_childPos = 0;
    m_nodeType = 1;
    return true;
}

bool CXmlDocument::intoElem() {
    // Needs a current element. That element becomes the parent and the remembered child becomes
    // current, so the next findElem searches from the first child, or from after the child that
    // leaveElem left.
    if (m_nodeType != 1 || m_currentPos == 0) {
        return false;
    }
    m_parentPos = m_currentPos;
    m_currentPos = m_childPos;
    m_childPos = 0;
    m_nodeType = m_currentPos != 0 ? 1 : 0;
    return true;
}

bool CXmlDocument::leaveElem() {
    // Fails at top level, where the parent is record 0. Otherwise the current element is
    // remembered as the child, so a later intoElem comes back to it.
    if (m_parentPos == 0) {
        return false;
    }
    m_childPos = m_currentPos;
    m_currentPos = m_parentPos;
    m_parentPos = m_elems[m_currentPos].parent;
    m_nodeType = 1;
    return true;
}

std::wstring CXmlDocument::getTagName() const {
    return m_currentPos == 0 ? std::wstring() : std::wstring(elemName(m_currentPos));
}

std::wstring CXmlDocument::getTagName(int index) const {
    if (index <= 0 || index >= static_cast<int>(m_elems.size())) {
        return {};
    }
    return std::wstring(elemName(index));
}

std::wstring CXmlDocument::getData() const {
    if (m_currentPos == 0) {
        return {};
    }
    const ElemRecord& elem = m_elems[m_currentPos];
    // Only an element with no child elements and with an end tag has text. Any other element gives
    // empty text.
    if (elem.firstChild != 0 || elem.endTagLength == 0) {
        return {};
    }
    const size_t contentStart = static_cast<size_t>(elem.start + elem.startTagLength);
    const size_t contentEnd = static_cast<size_t>(elem.start + elem.length - elem.endTagLength);
    if (contentStart >= contentEnd) {
        return {};
    }
    const std::wstring_view content = std::wstring_view(m_doc).substr(contentStart, contentEnd - contentStart);
    // Without a '<', the whole content is one run of text that only needs its references decoded.
    if (content.find(L'<') == std::wstring_view::npos) {
        return DecodeXmlReferences(content);
    }
    std::wstring data;
    size_t offset = 0;
    while (offset < content.size()) {
        // Offsets from ScanXmlToken are relative to content.
        const XmlToken token = ScanXmlToken(content, offset);
        const std::wstring_view piece = content.substr(token.start, token.end - token.start);
        // Text is decoded and CDATA is copied raw, while tokens of any other kind add nothing.
        if (token.kind == XmlTokenKind::Text) {
            AppendDecodedXmlReferences(piece, data);
        } else if (token.kind == XmlTokenKind::CData) {
            constexpr size_t kOpen = 9;   // "<![CDATA["
            constexpr size_t kClose = 3;  // "]]>"
            // A token too short to hold both markers adds nothing.
            if (piece.size() >= kOpen + kClose) {
                data.append(piece.substr(kOpen, piece.size() - kOpen - kClose));
            }
        }
        offset = token.end;
    }
    return data;
}

// The start tag without its closing ">" or "/>": an unquoted last value must
// not take in the "/" that makes the element empty.
std::wstring_view CXmlDocument::attributeArea(int index) const {
    const ElemRecord& elem = m_elems[index];
    // An element with neither an end tag nor the kNoEndTag mark was written as an empty-element
    // tag, so two closing characters are cut instead of one. For example, "<a x=1/>" is 8
    // characters long and its area is "<a x=1".
    const bool emptyTag = elem.endTagLength == 0 && (elem.flags & kNoEndTag) == 0;
    const size_t closer = emptyTag ? 2 : 1;
    const size_t length = static_cast<size_t>(elem.startTagLength);
    return std::wstring_view(m_doc).substr(static_cast<size_t>(elem.start), length > closer ? length - closer : 0);
}

std::wstring CXmlDocument::getAttrib(std::wstring_view name) const {
    // Gives empty text when there is no current element or the search name is empty.
    if (m_currentPos == 0 || XmlSearchName(name).empty()) {
        return {};
    }
    const std::wstring_view tag = attributeArea(m_currentPos);
    XmlAttributeSpan span;
    // The search begins after the '<' and the element name.
    if (!FindXmlAttribute(tag, 1 + elemName(m_currentPos).size(), name, span)) {
        return {};
    }
    // An attribute written without a value gives back its own name.
    if (!span.hasValue) {
        return std::wstring(tag.substr(span.nameStart, span.nameEnd - span.nameStart));
    }
    // Only a value goes through reference decoding.
    return DecodeXmlReferences(tag.substr(span.valueStart, span.valueEnd - span.valueStart));
}

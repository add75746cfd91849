// Edits of the document: the text changes in place and the index follows.
#include "xml/XmlDocument.h"

#include "xml/XmlEntities.h"
#include "xml/XmlScanner.h"

namespace {

// Every inserted element is followed by this line break. An element opened into a self-closing or
// empty parent is also preceded by one, so new elements sit on their own lines.
constexpr std::wstring_view kLineEnd = L"\r\n";

// Builds the markup for a new element: "<name/>" when text is empty, otherwise the start tag, the
// text passed through EncodeXmlText, and the end tag. addElem relies on this shape when it sets
// the tag lengths of the new record.
std::wstring ElementText(std::wstring_view name, std::wstring_view text) {
    std::wstring out;
    out.reserve(name.size() * 2 + text.size() + 6);
    out += L'<';
    out += name;
    if (text.empty()) {
        out += L"/>";
        return out;
    }
    out += L'>';
    out += EncodeXmlText(text);
    out += L"</";
    out += name;
    out += L'>';
    return out;
}

}  // namespace

// Adds delta to the start of root and of every element below it, in document order, without a
// stack. It descends through first children, and at a leaf climbs parents until one has a next
// sibling. The climb stops at root, so root's own siblings are never touched. Lengths stay as they
// are because the whole subtree moves together.
void CXmlDocument::shiftSubtree(int root, int delta) {
    int node = root;
    while (true) {
        m_elems[node].start += delta;
        if (m_elems[node].firstChild != 0) {
            node = m_elems[node].firstChild;
            continue;
        }
        while (node != root && m_elems[node].nextSibling == 0) {
            node = m_elems[node].parent;
        }
        if (node == root) {
            return;
        }
        node = m_elems[node].nextSibling;
    }
}

// Moves every element that starts at or after `offset`. `container` is the
// innermost element holding the edit: its later children, its following
// siblings and those of its ancestors are all that can lie behind it.
void CXmlDocument::shiftFollowing(int container, size_t offset, int delta) {
    // Children are in text order, and the first child's prevSibling holds the last child. So the
    // walk runs backwards from the last child and stops at the first one that starts before the
    // edit.
    const int first = m_elems[container].firstChild;
    if (first != 0) {
        int child = m_elems[first].prevSibling;
        while (static_cast<size_t>(m_elems[child].start) >= offset) {
            shiftSubtree(child, delta);
            if (child == first) {
                break;
            }
            child = m_elems[child].prevSibling;
        }
    }
    // Record 0 has no siblings, so the climb ends once it reaches it.
    for (int node = container; node != 0; node = m_elems[node].parent) {
        for (int sibling = m_elems[node].nextSibling; sibling != 0; sibling = m_elems[sibling].nextSibling) {
            shiftSubtree(sibling, delta);
        }
    }
}

// delta is positive when the text grows and negative when it shrinks; replacing 3 characters with
// 5 gives 2. The container and each ancestor, up to and including record 0, enclose the edit, so
// their lengths change by delta. Elements behind the edit move by delta.
void CXmlDocument::replaceText(int container, size_t offset, size_t removed, std::wstring_view inserted) {
    m_doc.replace(offset, removed, inserted);
    const int delta = static_cast<int>(inserted.size()) - static_cast<int>(removed);
    for (int node = container;; node = m_elems[node].parent) {
        m_elems[node].length += delta;
        if (node == 0) {
            break;
        }
    }
    shiftFollowing(container, offset, delta);
}

bool CXmlDocument::setAttrib(std::wstring_view name, std::wstring_view value) {
    if (m_currentPos == 0 || !IsXmlWritableName(name)) {
        return false;
    }
    const ElemRecord& elem = m_elems[m_currentPos];
    const size_t tagStart = static_cast<size_t>(elem.start);
    const std::wstring_view tag = attributeArea(m_currentPos);
    // The value is escaped and always written in double quotes, whatever quoting the old value
    // had.
    const std::wstring quoted = L"\"" + EncodeXmlAttribute(value) + L"\"";

    XmlAttributeSpan span;
    size_t lastEnd = 0;
    size_t offset = 0;
    size_t removed = 0;
    std::wstring inserted;
    // Offsets here are relative to the start of the tag, and the scan begins past "<" and the
    // element name. An attribute with a value has that value replaced. A bare name gains "=" and
    // the value. A missing attribute is appended after the end of the last attribute found.
    if (FindXmlAttribute(tag, 1 + elemName(m_currentPos).size(), name, span, &lastEnd)) {
        if (span.hasValue) {
            // For a quoted value the replaced range starts at the opening quote, so the old quotes
            // go out with the old value.
            offset = span.quoted ? span.valueStart - 1 : span.valueStart;
            removed = span.end - offset;
            inserted = quoted;
        } else {
            offset = span.nameEnd;
            inserted = L"=" + quoted;
        }
    } else {
        offset = lastEnd;
        inserted = L" " + std::wstring(name) + L"=" + quoted;
    }
    // A malformed tag can read differently to the attribute scan and to the
    // markup scan; refuse an edit that would change where the tag ends.
    const size_t tagLength = static_cast<size_t>(elem.startTagLength);
    // The edit is first applied to a copy of the start tag, and both versions are scanned on their
    // own. The edited copy must still be a single start tag that fills the whole copy and keeps
    // the same empty-tag form.
    std::wstring edited(std::wstring_view(m_doc).substr(tagStart, tagLength));
    edited.replace(offset, removed, inserted);
    const XmlToken before = ScanXmlToken(std::wstring_view(m_doc).substr(tagStart, tagLength), 0);
    const XmlToken after = ScanXmlToken(edited, 0);
    if (after.kind != XmlTokenKind::StartTag || after.end != edited.size() || after.emptyTag != before.emptyTag) {
        return false;
    }
    // The start tag length is adjusted here because replaceText only changes whole-element
    // lengths. The tag grows or shrinks by exactly the text delta.
    m_elems[m_currentPos].startTagLength += static_cast<int>(inserted.size()) - static_cast<int>(removed);
    replaceText(m_currentPos, tagStart + offset, removed, inserted);
    return true;
}

bool CXmlDocument::setAttribInt(std::wstring_view name, int value) { return setAttrib(name, std::to_wstring(value)); }

// The first child's prevSibling holds the last child, so this takes one lookup; it gives 0 when
// parent has no children.
int CXmlDocument::lastChild(int parent) const {
    const int first = m_elems[parent].firstChild;
    return first != 0 ? m_elems[first].prevSibling : 0;
}

void CXmlDocument::linkAfter(int parent, int after, int child) {
    if (after == 0) {
        appendChild(parent, child);
    } else {
        ElemRecord& previous = m_elems[after];
        const int next = previous.nextSibling;
        m_elems[child].prevSibling = after;
        m_elems[child].nextSibling = next;
        previous.nextSibling = child;
        if (next != 0) {
            m_elems[next].prevSibling = child;
        } else {
            // The new child became the last one, so the first child's back link, which holds the
            // last child, must point to it.
            m_elems[m_elems[parent].firstChild].prevSibling = child;
        }
    }
    if (m_elems[parent].firstChild == child) {
        m_elems[child].flags |= kFirstChild;
    }
}

// Behind the element `after`, past blanks that only separate it from the next
// tag or the end of the text.
size_t CXmlDocument::insertionPoint(int parent, int after) const {
    // Without a previous sibling, the point is the end of the whole text for record 0, or the
    // start of the parent's end tag otherwise.
    if (after == 0) {
        const ElemRecord& owner = m_elems[parent];
        return parent == 0 ? m_doc.size() : static_cast<size_t>(owner.start + owner.length - owner.endTagLength);
    }
    const size_t end = static_cast<size_t>(m_elems[after].start + m_elems[after].length);
    size_t next = end;
    while (next < m_doc.size() && IsXmlBlank(m_doc[next])) {
        ++next;
    }
    // For example, with "</a>" followed by "\r\n  <b>", the point is the "<" of "<b>", so the
    // blanks stay in front of the new element. If other text follows the blanks, the point stays
    // right at the end of after.
    return next == m_doc.size() || m_doc[next] == L'<' ? next : end;
}

bool CXmlDocument::addElem(std::wstring_view name, std::wstring_view text, int flags) {
    if (!IsXmlWritableName(name)) {
        return false;
    }
    const bool asChild = (flags & kAddChild) != 0;
    // Adding a child needs a current element and a node type of 1.
    if (asChild && (m_nodeType != 1 || m_currentPos == 0)) {
        return false;
    }
    const int parent = asChild ? m_currentPos : m_parentPos;
    int after = asChild ? m_childPos : m_currentPos;
    // An element that lost its end tag in recovery has no content to extend.
    if (parent != 0 && (m_elems[parent].flags & kNoEndTag) != 0) {
        return false;
    }
    // With no child position, the new element goes last under parent. With parent 0, after stays 0
    // and the element goes at the end of the text.
    if (after == 0 && parent != 0) {
        after = lastChild(parent);
    }

    const std::wstring element = ElementText(name, text);
    const ElemRecord& owner = m_elems[parent];
    size_t elementStart = 0;
    if (after == 0 && parent != 0 && owner.endTagLength == 0) {
        // "<p/>" opens up: "<p>", the new line, "</p>".
        const size_t slash = static_cast<size_t>(owner.start + owner.startTagLength - 2);
        const std::wstring_view parentName = elemName(parent);
        std::wstring inserted = L">";
        inserted += kLineEnd;
        elementStart = slash + inserted.size();
        inserted += element;
        inserted += kLineEnd;
        inserted += L"</";
        inserted += parentName;
        inserted += L'>';
        // The start tag loses its "/" and so shrinks by 1. The new end tag is "</", the name and
        // ">", which is the name length plus 3.
        const int endTagLength = static_cast<int>(parentName.size()) + 3;
        m_elems[parent].startTagLength -= 1;
        m_elems[parent].endTagLength = endTagLength;
        replaceText(parent, slash, 2, inserted);
    } else {
        const size_t point = insertionPoint(parent, after);
        std::wstring inserted;
        // A parent with nothing between its tags, as in "<p></p>", also gets a line break before
        // the new element.
        const bool emptyContent =
            after == 0 && parent != 0 && owner.length == owner.startTagLength + owner.endTagLength;
        if (emptyContent) {
            inserted += kLineEnd;
        }
        elementStart = point + inserted.size();
        inserted += element;
        inserted += kLineEnd;
        replaceText(parent, point, 0, inserted);
    }

    const int index = newElem(static_cast<int>(elementStart), static_cast<int>(element.size()), parent);
    ElemRecord& added = m_elems[index];
    // newElem was given the whole element as its start tag, which fits "<name/>". With text, the
    // start tag is the name plus 2 and the end tag the name plus 3; for "a" these are 3 and 4.
    if (!text.empty()) {
        added.startTagLength = static_cast<int>(name.size()) + 2;
        added.endTagLength = static_cast<int>(name.size()) + 3;
    }
    added.depth = parent == 0 ? 0 : m_elems[parent].depth + 1;
    linkAfter(parent, after, index);

    // Adding a child moves only the child position. Adding a sibling makes the new element current
    // and clears the child position.
    if (asChild) {
        m_childPos = index;
    } else {
        m_currentPos = index;
        m_childPos = 0;
    }
    m_nodeType = 1;
    return true;
}

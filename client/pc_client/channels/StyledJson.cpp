/*
 * Serializes a Json::Value into the styled layout by a recursive walk that appends to one growing
 * string. writeValue picks the output by type, and objects and arrays recurse through writeObject
 * and writeArray, which widen and narrow the indent string around their members. For arrays,
 * isMultiline may first render every element into m_childValues while m_collectChildren is set, so
 * that push diverts text there instead of into the document. writeArray then reuses those strings,
 * either on one line or one per line. WriteStyledJson uses a fresh StyledText for each call,
 * because write moves the finished document out.
 */
#include "channels/StyledJson.h"

#include <json/writer.h>

#include <cstring>
#include <vector>

namespace {

// A line whose arrays would reach this width is broken, one element a line.
constexpr Json::ArrayIndex kRightMargin = 74;
// Width of one indent step, appended by indent and removed by unindent, so nested levels sit 3, 6,
// 9 spaces in.
constexpr std::size_t kIndentSize = 3;

std::string QuotedText(const char* text, std::size_t length) {
    static const char kHex[] = "0123456789abcdef";
    std::string quoted;
    // Two extra bytes for the quotes is only the minimum; escapes grow the string past it.
    quoted.reserve(length + 2);
    quoted += '"';
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\b':
                quoted += "\\b";
                break;
            case '\f':
                quoted += "\\f";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    quoted += "\\u00";
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 0xF];
                } else {
                    quoted += static_cast<char>(byte);
                }
        }
    }
    quoted += '"';
    return quoted;
}

class StyledText {
public:
    // Meant for one call per instance: the document is moved out, so a second call would start
    // from a moved-from string. The single trailing line feed is added after the root value.
    std::string write(const Json::Value& root) {
        writeValue(root);
        m_document += '\n';
        return std::move(m_document);
    }

private:
    void writeValue(const Json::Value& value) {
        switch (value.type()) {
            case Json::nullValue:
                push("null");
                break;
            case Json::intValue:
                push(Json::valueToString(value.asLargestInt()));
                break;
            case Json::uintValue:
                push(Json::valueToString(value.asLargestUInt()));
                break;
            case Json::realValue:
                push(Json::valueToString(value.asDouble()));
                break;
            case Json::booleanValue:
                push(Json::valueToString(value.asBool()));
                break;
            case Json::stringValue: {
                const char* begin = nullptr;
                const char* end = nullptr;
                // The begin/end span keeps the whole stored text, NUL bytes included, instead of
                // stopping at the first one.
                push(value.getString(&begin, &end) ? QuotedText(begin, static_cast<std::size_t>(end - begin)) : "");
                break;
            }
            case Json::arrayValue:
                writeArray(value);
                break;
            case Json::objectValue:
                writeObject(value);
                break;
        }
    }

    void writeObject(const Json::Value& value) {
        // Members are written in the order getMemberNames returns them, and an object with none
        // collapses to "{}" without a line break.
        const Json::Value::Members names = value.getMemberNames();
        if (names.empty()) {
            push("{}");
            return;
        }
        // After " : " or an array element's indent the document ends in a space, so writeIndent
        // keeps the brace on that line, giving `"a" : {`.
        writeWithIndent("{");
        indent();
        for (auto name = names.begin(); name != names.end(); ++name) {
            // The comma goes straight after the previous value, before writeIndent starts the next
            // member's line.
            if (name != names.begin()) m_document += ',';
            // Names are written up to their first NUL byte.
            writeWithIndent(QuotedText(name->c_str(), std::strlen(name->c_str())));
            m_document += " : ";
            // The value starts right after " : ". A nested object or array therefore opens on the
            // name's line, because writeIndent sees the trailing space.
            writeValue(value[*name]);
        }
        unindent();
        writeWithIndent("}");
    }

    void writeArray(const Json::Value& value) {
        const Json::ArrayIndex size = value.size();
        if (size == 0) {
            push("[]");
            return;
        }
        // When isMultiline returns false, m_childValues already holds every element's text. The
        // one-line form just joins those texts with ", " inside "[ " and " ]".
        if (!isMultiline(value)) {
            m_document += "[ ";
            for (Json::ArrayIndex i = 0; i < size; ++i) {
                if (i > 0) m_document += ", ";
                m_document += m_childValues[i];
            }
            m_document += " ]";
            return;
        }
        writeWithIndent("[");
        indent();
        // Elements already written for the width test are used as they are.
        const bool written = !m_childValues.empty();
        for (Json::ArrayIndex i = 0; i < size; ++i) {
            if (i > 0) m_document += ',';
            if (written) {
                writeWithIndent(m_childValues[i]);
            } else {
                writeIndent();
                writeValue(value[i]);
            }
        }
        unindent();
        writeWithIndent("]");
    }

    // One line holds an array of fewer than 25 plain values (or empty
    // arrays and objects) whose line "[ a, b ]" stays below the margin.
    bool isMultiline(const Json::Value& value) {
        const Json::ArrayIndex size = value.size();
        // size * 3 reaches 74 from 25 elements on (24 * 3 = 72, 25 * 3 = 75), so such arrays are
        // broken without rendering anything.
        bool multiline = size * 3 >= kRightMargin;
        m_childValues.clear();
        for (Json::ArrayIndex i = 0; i < size && !multiline; ++i) {
            const Json::Value& child = value[i];
            // Only a non-empty array or object forces line breaks; an empty one renders as "[]" or
            // "{}" and counts as plain.
            multiline = (child.isArray() || child.isObject()) && !child.empty();
        }
        if (!multiline) {
            m_childValues.reserve(size);
            m_collectChildren = true;
            // "[ " and " ]" take 4 characters and each of the size - 1 separators ", " takes 2.
            // For example [ 1, 22 ] has size 2: 4 + 2 + 1 + 2 = 9. size is at least 1 here,
            // because writeArray returned early for empty arrays.
            Json::ArrayIndex lineLength = 4 + (size - 1) * 2;
            for (Json::ArrayIndex i = 0; i < size; ++i) {
                writeValue(value[i]);
                lineLength += static_cast<Json::ArrayIndex>(m_childValues[i].length());
            }
            m_collectChildren = false;
            // The whole line must stay below the margin. With two elements whose texts total 67
            // characters the line is 4 + 2 + 67 = 73 and stays on one line; at 68 it is 74 and
            // breaks.
            multiline = lineLength >= kRightMargin;
        }
        return multiline;
    }

    // Collection mode only ever sees plain values and empty containers, so every element adds
    // exactly one entry and m_childValues[i] lines up with element i.
    void push(const std::string& text) {
        if (m_collectChildren)
            m_childValues.push_back(text);
        else
            m_document += text;
    }

    // A new line at the current indent, unless the line is already indented
    // (after " : " or the indent itself).
    void writeIndent() {
        // On an empty document the root opens with the (empty) indent and no leading line feed.
        if (!m_document.empty()) {
            const char last = m_document.back();
            // A trailing space means the indent or " : " was just written, so a second call for
            // the same position adds nothing.
            if (last == ' ') return;
            if (last != '\n') m_document += '\n';
        }
        m_document += m_indent;
    }

    void writeWithIndent(const std::string& text) {
        writeIndent();
        m_document += text;
    }

    void indent() { m_indent.append(kIndentSize, ' '); }
    // Always paired with a preceding indent in writeObject and writeArray, so the indent shrinks
    // back to its length before the container.
    void unindent() { m_indent.resize(m_indent.size() - kIndentSize); }

    std::string m_document;
    std::string m_indent;
    // Rendered element texts of the array most recently measured by isMultiline, reused by
    // writeArray.
    std::vector<std::string> m_childValues;
    // True only inside isMultiline's measuring loop; while set, push fills m_childValues instead
    // of the document.
    bool m_collectChildren = false;
};

}  // namespace

// A new writer per call, so no indent or collected text carries over between documents.
std::string WriteStyledJson(const Json::Value& root) { return StyledText().write(root); }

/*
 * Reads values from INI-style profile text: the file's bytes are loaded whole, decoded into wide
 * text by their byte order mark or byte pattern, then scanned line by line for the first section
 * with the wanted name. GetPrivateProfileString repeats the read, decode and scan on every call.
 * CachedProfileSection instead keeps the section's values in a map keyed by lower-cased name, and
 * refresh rebuilds that map only after the file's stat stamp or its bytes change. Both paths cut
 * results with FitBuffer, and defaults lose their trailing blanks through TrimDefault.
 */
#include "platform/win/ProfileFile.h"

#include <glib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (g_unichar_tolower(static_cast<gunichar>(a[i])) != g_unichar_tolower(static_cast<gunichar>(b[i])))
            return false;
    }
    return true;
}

std::wstring_view Unquote(std::wstring_view value) {
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == L'"' || value.front() == L'\''))
        return value.substr(1, value.size() - 2);
    return value;
}

// Counts UTF-16 units, with a character above U+FFFF taking two, and keeps one unit free for the
// terminating zero. Example: bufferSize 4 gives room 3; for "ab" followed by U+1F600, a and b use
// 2 units and the third character would need 4, so "ab" is returned. A size of 0 yields an empty
// string.
std::wstring FitBuffer(std::wstring_view value, std::size_t bufferSize) {
    if (bufferSize == 0) return {};
    const std::size_t room = bufferSize - 1;
    std::size_t units = 0;
    std::size_t length = 0;
    for (; length < value.size(); ++length) {
        const std::size_t width = static_cast<unsigned long>(value[length]) > 0xFFFF ? 2 : 1;
        if (units + width > room) break;
        units += width;
    }
    return std::wstring(value.substr(0, length));
}

// Read in one piece.
std::optional<std::string> ReadFile(const std::wstring& path) {
    // Opening at the end (ate) lets tellg give the size, so the string is allocated once; an open,
    // size or read failure yields an empty optional rather than partial bytes.
    std::ifstream file(WideToUtf8(path), std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

// Calls visit(key, value) for each value of the first section of that name,
// in file order, until it returns true.
template <typename Visit>
void ForEachValue(std::wstring_view text, std::wstring_view section, Visit visit) {
    bool inSection = false;
    bool sectionSeen = false;
    while (!text.empty()) {
        const size_t end = text.find_first_of(L"\r\n");
        const std::wstring_view line = Trim(text.substr(0, end));
        // "\r\n" ends a line at the '\r'; the '\n' then forms an empty line, which matches nothing
        // and is skipped.
        text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() == L'[') {
            // A later header of any name after the matching section ends the scan, so only the
            // first section of that name is read.
            if (sectionSeen) return;
            const size_t close = line.find(L']');
            // For "[Main]" close is 5 and the name is substr(1, 4), "Main"; a header without ']'
            // takes the rest of the line as its name.
            inSection = EqualsIgnoringCase(
                Trim(line.substr(1, close == std::wstring_view::npos ? line.npos : close - 1)), section);
            sectionSeen = inSection;
            continue;
        }
        // Lines outside the section, and lines in it without '=', are skipped; the key is what
        // precedes the first '=', so a value may itself hold '='.
        if (!inSection) continue;
        const size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos) continue;
        if (visit(Trim(line.substr(0, equals)), Unquote(Trim(line.substr(equals + 1))))) return;
    }
}

std::optional<std::wstring> FindValue(std::wstring_view text, std::wstring_view section, std::wstring_view key) {
    std::optional<std::wstring> found;
    ForEachValue(text, section, [&](std::wstring_view name, std::wstring_view value) {
        // Returning true stops the scan at the first matching key, so later duplicates are never
        // seen.
        if (!EqualsIgnoringCase(name, key)) return false;
        found.emplace(value);
        return true;
    });
    return found;
}

std::wstring LowerCase(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) c = static_cast<wchar_t>(g_unichar_tolower(static_cast<gunichar>(c)));
    return lower;
}

// Only trailing blanks are removed from the default; leading blanks stay.
std::wstring TrimDefault(std::wstring_view defaultValue, std::size_t bufferSize) {
    while (!defaultValue.empty() && IsBlank(defaultValue.back())) defaultValue.remove_suffix(1);
    return FitBuffer(defaultValue, bufferSize);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// File times move in steps of the kernel's coarse clock; within this span of
// a change, a rewrite of the same size may leave them where they were.
constexpr time_t kCoarseTimeSeconds = 2;

}  // namespace

std::wstring DecodeProfileText(std::string_view bytes) {
    auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    std::wstring text;
    if (startsWith("\xFF\xFE")) {
        MultiByteToWide(CP_UTF16LE, bytes.substr(2), text);
    } else if (startsWith("\xFE\xFF")) {
        MultiByteToWide(CP_UTF16BE, bytes.substr(2), text);
    } else if (startsWith("\xEF\xBB\xBF")) {
        text = Utf8ToWide(bytes.substr(3));
    } else if (bytes.find('\0') != std::string_view::npos) {
        // Text in 8-bit encodings holds no zero bytes; UTF-16 holds one in
        // nearly every unit of Latin text, on the high byte's side.
        size_t zerosAtOdd = 0, zerosAtEven = 0;
        // Example: "A\0B\0" has zeros at indices 1 and 3, both odd, so it decodes as UTF-16LE; a
        // tie also picks little-endian.
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\0') ++(i % 2 ? zerosAtOdd : zerosAtEven);
        }
        MultiByteToWide(zerosAtOdd >= zerosAtEven ? CP_UTF16LE : CP_UTF16BE, bytes, text);
    } else if (IsValidUtf8(bytes)) {
        text = Utf8ToWide(bytes);
    } else {
        // Bytes with no mark, no zero byte and not valid UTF-8 fall back to code page 936.
        MultiByteToWide(936, bytes, text);
    }
    return text;
}

std::wstring GetPrivateProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                     std::size_t bufferSize, const std::wstring& path) {
    if (const auto bytes = ReadFile(path)) {
        if (const auto value = FindValue(DecodeProfileText(*bytes), section, key)) return FitBuffer(*value, bufferSize);
    }
    return TrimDefault(defaultValue, bufferSize);
}

bool CachedProfileSection::Stamp::operator==(const Stamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

CachedProfileSection::CachedProfileSection(std::wstring path, std::wstring section)
    : m_path(std::move(path)), m_section(std::move(section)) {}

void CachedProfileSection::refresh() {
    Stamp stamp;
    struct stat info {};
    if (::stat(WideToUtf8(m_path).c_str(), &info) == 0) {
        stamp = {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Example: with now.tv_sec 100 and modified.tv_sec 99 the difference 1 is below
    // kCoarseTimeSeconds, so the file is read and compared even when its stamp matches.
    const bool recent = stamp.exists && (now.tv_sec - stamp.modified.tv_sec < kCoarseTimeSeconds ||
                                         now.tv_sec - stamp.changed.tv_sec < kCoarseTimeSeconds);
    // Reading is skipped only when the section was parsed before, the stamp is unchanged and the
    // last change is old enough for the file's times to be reliable.
    if (m_read && stamp == m_stamp && !recent) return;
    std::optional<std::string> bytes = stamp.exists ? ReadFile(m_path) : std::nullopt;
    m_stamp = stamp;
    // The stamp is stored before this check, so an unchanged rewrite is not read again once it
    // ages; equal bytes keep the map and m_loads as they are. A missing or unreadable file
    // compares as empty text.
    if (m_read && bytes.value_or(std::string()) == m_bytes) return;
    m_read = true;
    m_bytes = bytes.value_or(std::string());
    m_values.clear();
    ++m_loads;
    ForEachValue(DecodeProfileText(m_bytes), m_section, [this](std::wstring_view name, std::wstring_view value) {
        // try_emplace keeps the first value of each lower-cased key; the visitor returns false so
        // the whole section is visited.
        m_values.try_emplace(LowerCase(name), value);
        return false;
    });
}

std::wstring CachedProfileSection::get(std::wstring_view key, std::wstring_view defaultValue, std::size_t bufferSize) {
    refresh();
    // refresh runs first so the lookup reflects the file's current contents; the key is
    // lower-cased to match the map's keys.
    const auto found = m_values.find(LowerCase(key));
    return found != m_values.end() ? FitBuffer(found->second, bufferSize) : TrimDefault(defaultValue, bufferSize);
}

}  // namespace win

// The gift tests' recorded lines, compiled once: the regular expression
// engine costs every file that instantiates it.
#include "GiftTestContext.h"

#include <regex>

std::vector<std::wstring> GiftRendererTest::lines() const {
    static const std::wregex stamp(L"\\?r=-?[0-9]+");
    std::vector<std::wstring> out;
    const std::wstring root = m_root.wstring() + L"/";
    for (const RecordedLine& line : m_sink.lines) {
        std::wstring html = line.html;
        for (size_t at = html.find(root); at != std::wstring::npos; at = html.find(root, at))
            html.replace(at, root.size(), L"ROOT/");
        out.push_back(line.pane + L"|" + std::regex_replace(html, stamp, L""));
    }
    return out;
}

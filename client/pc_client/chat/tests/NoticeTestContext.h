// The chat renderer's fixture for the notices: the room of ChatTestContext.h
// with catalogues the tests fill (levels, entry effects, gifts) and fixed
// unit names, and the fields of a recorded line by placeholder.
#pragma once

#include "ChatTestContext.h"

#include "config/CatalogueItems.h"

#include <map>

// How the recorded lines of the public and the private pane begin.
inline const std::wstring kPublicPane = L"ie_pubChat ";
inline const std::wstring kPrivatePane = L"ie_priChat ";

class NoticeConfig : public FlowerConfig {
public:
    using FlowerConfig::FlowerConfig;

    _tagLevelItems findUserLevel(int levelId) override {
        const auto found = levels.find(levelId);
        return found == levels.end() ? _tagLevelItems() : found->second;
    }
    _tagJoinRoomItems findJoinRoomUser(int userId) override {
        const auto found = effects.find(userId);
        return found == effects.end() ? _tagJoinRoomItems() : found->second;
    }
    _tagPropItems findProp(int giftId) override {
        const auto found = props.find(giftId);
        return found == props.end() ? _tagPropItems() : found->second;
    }
    std::wstring getAppDown() override { return appDown; }
    std::wstring getAppName() override { return L"Corvina"; }
    std::wstring getAppMoney() override { return L"金币"; }
    std::wstring getAppMinute() override { return L"积分"; }

    std::map<int, _tagLevelItems> levels;
    std::map<int, _tagJoinRoomItems> effects;
    std::map<int, _tagPropItems> props;
    std::wstring appDown;
};

class NoticeContext : public CAppContext {
protected:
    CAppConfig* createConfig() override { return new NoticeConfig(*this); }
};

class NoticeTest : public ChatRoomTest<NoticeContext> {
protected:
    static constexpr const wchar_t* kHostile = L"<img src=x onerror=alert(1)>";

    NoticeTest() : ChatRoomTest("chat_notice_") {
        m_context.m_spRoom->setRoomId(8001);
        m_chat.setPaneSink(&m_sink);
    }
    ~NoticeTest() override { m_chat.setPaneSink(nullptr); }

    std::shared_ptr<CUserObj> user(int id) const { return m_context.m_spRoom->findUser(id); }
    NoticeConfig& config() { return *static_cast<NoticeConfig*>(m_context.m_pConfig); }

    // The fields of a line of the echoing templates: "key" and one entry per
    // "|name=value" part.
    static std::map<std::wstring, std::wstring> fields(const std::wstring& html) {
        std::map<std::wstring, std::wstring> out;
        size_t start = 0;
        bool first = true;
        while (start <= html.size()) {
            size_t end = html.find(L'|', start);
            if (end == std::wstring::npos) end = html.size();
            const std::wstring part = html.substr(start, end - start);
            if (first) {
                out[L"key"] = part;
                first = false;
            } else if (const size_t eq = part.find(L'='); eq != std::wstring::npos) {
                out[part.substr(0, eq)] = part.substr(eq + 1);
            }
            start = end + 1;
        }
        return out;
    }
    std::map<std::wstring, std::wstring> lastFields() const {
        return m_sink.lines.empty() ? std::map<std::wstring, std::wstring>() : fields(m_sink.lines.back().html);
    }
    // "pane key" of each recorded line.
    std::vector<std::wstring> shown() const {
        std::vector<std::wstring> out;
        for (const RecordedLine& line : m_sink.lines) out.push_back(line.pane + L" " + fields(line.html)[L"key"]);
        return out;
    }

    CAppChatMessage m_chat{m_context, fixedTime(3)};
};

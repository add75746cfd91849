// HTML image tags for the chat panes (level, pipe, castle and role badges,
// VIP and noble tips, dice, gift pictures) and the paths of the car and
// red-envelope pictures, built from the installation's picture folders.
//
// The paths go into single-quoted src attributes; every inserted text is
// escaped for an HTML attribute, so an installation folder or a catalogue
// file name holding quotes or angle brackets cannot end the tag.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CAppRoute;
class CRoomObj;
class CUserObj;

// What the badges depend on: the user level catalogue and the current room.
class IIconSnippetsHost {
public:
    // The type of the user level with that id; 0 when the catalogue has none.
    virtual int getUserLevelType(int userLevel) const = 0;
    virtual std::shared_ptr<CRoomObj> getCurrentRoom() const = 0;

protected:
    ~IIconSnippetsHost() = default;
};

class CIconSnippets {
public:
    // Seconds since 1970 for the pictures' "?r=" time stamps.
    using Clock = std::function<int64_t()>;

    CIconSnippets(const CAppRoute& route, const IIconSnippetsHost& host, Clock clock = {});

    // The trailing ints are passed by callers and have no effect.
    std::wstring getDefaultLevelIconHtml(int) const;
    std::wstring getVipTipIconHtml(int vip, int) const;
    std::wstring getIconGifHtml(int picture, int) const;
    std::wstring getNobleTipIcon1Html(int, int) const;
    std::wstring getNobleTipIcon2Html(int, int) const;
    // The user's level, pipe, castle and role badges; empty for a user whose
    // level is of type 2.
    std::wstring getUserIconsHtml(std::shared_ptr<CUserObj> user, int) const;
    std::wstring getLevelIconHtml(int level, int) const;
    std::wstring getPropImageHtml(std::wstring fileName) const;
    std::wstring getCarImagePath(std::shared_ptr<CUserObj> user) const;
    std::wstring getRedEnvelopeImagePath(std::shared_ptr<CUserObj> user) const;
    std::wstring getRedPromptImagePath(std::shared_ptr<CUserObj> user) const;

    // The text made safe inside a quoted HTML attribute.
    static std::wstring escapeAttribute(const std::wstring& text);

private:
    std::wstring timeStamp() const;

    const CAppRoute& m_route;
    const IIconSnippetsHost& m_host;
    Clock m_clock;
};

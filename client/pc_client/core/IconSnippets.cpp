/*
 * Builds the HTML image tags and the picture paths that the chat panes show, from the folders that
 * CAppRoute gives. Every tag passes its path through escapeAttribute before it goes into the
 * single-quoted src. Animated gif paths get a "?r=" suffix from the injected clock, which defaults
 * to std::time. getUserIconsHtml combines the host's level catalogue with the current room's
 * roles. The path getters return bare paths with forward slashes, not tags.
 */
#include "core/IconSnippets.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace {

// The frame of the badges, which sit a little lower and apart from the text.
std::wstring StyledImage(const std::wstring& path) {
    // The path is escaped here, so a quote inside it cannot close the src attribute.
    return L"<img style=\"margin-bottom:-2px; margin-right:3px;\" src='" + CIconSnippets::escapeAttribute(path) +
           L"'/>";
}

std::wstring PlainImage(const std::wstring& path) {
    return L"<img src='" + CIconSnippets::escapeAttribute(path) + L"'/>";
}

// Only the bare paths returned by the car and red-envelope getters go through this; the img tags
// keep the folder's own separators.
std::wstring WithSlashes(std::wstring path) {
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

// The default clock, used when the constructor is given an empty one.
int64_t SecondsNow() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

// An empty clock is replaced by SecondsNow, so m_clock is never empty when timeStamp calls it.
CIconSnippets::CIconSnippets(const CAppRoute& route, const IIconSnippetsHost& host, Clock clock)
    : m_route(route), m_host(host), m_clock(clock ? std::move(clock) : Clock(&SecondsNow)) {}

// One pass over the characters, so the entities it writes are never escaped a second time. Both
// quote kinds are covered, so the result fits single- or double-quoted attributes. For example,
// "a'b" gives "a&#39;b". The reserve is only a lower bound.
std::wstring CIconSnippets::escapeAttribute(const std::wstring& text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
            case L'&':
                escaped += L"&amp;";
                break;
            case L'<':
                escaped += L"&lt;";
                break;
            case L'>':
                escaped += L"&gt;";
                break;
            case L'"':
                escaped += L"&quot;";
                break;
            case L'\'':
                escaped += L"&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The low 32 bits of the time, as a signed decimal.
std::wstring CIconSnippets::timeStamp() const {
    // For example, a clock value of 4294967296 + 7 gives "7", and 4294967295 gives "-1".
    return std::to_wstring(static_cast<int32_t>(static_cast<uint32_t>(m_clock())));
}

// The argument is ignored: this is always the d_0.png badge, with no time stamp.
std::wstring CIconSnippets::getDefaultLevelIconHtml(int) const {
    return StyledImage(m_route.getLevelPath() + L"d_0.png");
}

std::wstring CIconSnippets::getVipTipIconHtml(int vip, int) const {
    // For example, vip 3 gives the icon folder + "_tip_vip_3.gif?r=" + the stamp.
    return PlainImage(m_route.getIconPath() + L"_tip_vip_" + std::to_wstring(vip) + L".gif?r=" + timeStamp());
}

std::wstring CIconSnippets::getIconGifHtml(int picture, int) const {
    return PlainImage(m_route.getIconPath() + std::to_wstring(picture) + L".gif?r=" + timeStamp());
}

std::wstring CIconSnippets::getNobleTipIcon1Html(int, int) const {
    return PlainImage(m_route.getIconPath() + L"_tip_noble_1.gif?r=" + timeStamp());
}

std::wstring CIconSnippets::getNobleTipIcon2Html(int, int) const {
    return PlainImage(m_route.getIconPath() + L"_tip_noble_2.gif?r=" + timeStamp());
}

// For example, level 12 gives the level folder + "u_12.gif?r=" + the stamp.
std::wstring CIconSnippets::getLevelIconHtml(int level, int) const {
    return StyledImage(m_route.getLevelPath() + L"u_" + std::to_wstring(level) + L".gif?r=" + timeStamp());
}

std::wstring CIconSnippets::getUserIconsHtml(std::shared_ptr<CUserObj> user, int) const {
    // A level missing from the catalogue has type 0, so it still gets its badges.
    if (!user || m_host.getUserLevelType(user->getUserLevel()) == 2) return std::wstring();
    // Without a room, hasRole is false for every role: the level badge still shows, but the castle
    // and role badges do not.
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    const std::wstring levels = m_route.getLevelPath();
    const int id = user->getUserId();
    auto hasRole = [&](int role) { return room && room->isUserRole(id, role); };

    std::wstring html;
    // A user with role 0 gets no level badge.
    if (!hasRole(0))
        html += StyledImage(levels + L"u_" + std::to_wstring(user->getUserLevel()) + L".gif?r=" + timeStamp());
    if (user->getUserDepot() != 0)
        html += StyledImage(levels + L"p_" + std::to_wstring(user->getUserDepot()) + L".png");
    // The castle badge is for the room's site male or site female id.
    if (room && (id == room->getSiteMaleId() || id == room->getSiteFemaleId()))
        html += StyledImage(levels + L"d_3.png");
    // At most one role badge, chosen by priority. A user with roles 2 and 3 gets only d_1.
    if (hasRole(1))
        html += StyledImage(levels + L"d_2.png");
    else if (hasRole(2))
        html += StyledImage(levels + L"d_1.png");
    else if (hasRole(3) || hasRole(4))
        html += StyledImage(levels + L"d_0.png");
    // The badges come in this order: level, pipe, castle, role.
    return html;
}

std::wstring CIconSnippets::getPropImageHtml(std::wstring fileName) const {
    // The file name is appended as it is, with no time stamp; PlainImage escapes it.
    return PlainImage(m_route.getPropPath() + fileName);
}

std::wstring CIconSnippets::getCarImagePath(std::shared_ptr<CUserObj> user) const {
    // A null user gives "car0.gif".
    const int carId = user ? user->getCarId() : 0;
    return WithSlashes(m_route.getCarPath()) + L"car" + std::to_wstring(carId) + L".gif";
}

std::wstring CIconSnippets::getRedEnvelopeImagePath(std::shared_ptr<CUserObj>) const {
    return WithSlashes(m_route.getIconPath()) + L"_room_red.png";
}

std::wstring CIconSnippets::getRedPromptImagePath(std::shared_ptr<CUserObj>) const {
    return WithSlashes(m_route.getIconPath()) + L"_room_prompt_red.png";
}

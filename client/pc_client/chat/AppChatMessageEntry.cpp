// Users entering the room, and those already there when the signed-in user
// enters: the castle lord and lady first, then a driver of a car, then the
// wording of the user's level; a personal entry effect adds a line of its
// own.
#include "chat/AppChatMessage.h"

#include "chat/ChatNotice.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppDownload.h"
#include "core/IconSnippets.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace {

using UserPtr = std::shared_ptr<CUserObj>;

enum EntryMode { kEntering = 0, kPresent = 1 };
enum LevelKind { kNoble = 0, kVip = 1, kRegular = 2, kAnchor = 3 };

}  // namespace

void CAppChatMessage::showUserEnter(std::shared_ptr<CUserObj> user, int mode) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const UserPtr self = m_context.getCurrentUser();
    CAppConfig* config = m_context.m_pConfig;
    CIconSnippets* icons = m_context.m_pIconSnippets;
    if (!user || !room || !self || !config || user->isRobot() || (mode != kEntering && mode != kPresent)) return;
    const int id = user->getUserId();
    if (mode == kPresent && id == self->getUserId()) return;
    if (mode == kEntering && self->testBit10(self->getUserAttr())) return;
    if (!room->isUserVisible(user)) return;

    const _tagLevelItems level = config->findUserLevel(user->getUserLevel());
    const _tagJoinRoomItems effect = config->findJoinRoomUser(id);
    const bool lord = id != 0 && id == room->getSiteMaleId();
    const bool lady = id != 0 && id == room->getSiteFemaleId();
    const wchar_t* const nobleKey = mode == kPresent ? L"USER_EXIST_ROOM_NOBLE_TIP" : L"USER_JION_ROOM_NOBLE_TIP";

    // The lines are made only when a pane shows them: a whole user list is
    // one burst, of which the pane keeps the last few hundred lines.
    // The castle's pair wear the second noble badge, the nobles the first.
    auto noble = [this, user, nobleKey, icons](bool castle, std::wstring levelName) {
        appendLine(CHAT_PANE_PUBLIC, [this, user, nobleKey, icons, castle, levelName] {
            const std::wstring badge = !icons   ? std::wstring()
                                       : castle ? icons->getNobleTipIcon2Html(0, 0)
                                                : icons->getNobleTipIcon1Html(0, 0);
            CChatNotice line(m_context, nobleKey);
            line.markup(L"<{NOBLE_ICO_LEVEL}>", badge).text(L"<{MSG_USER_LEVEL_NAME}>", levelName).actor(user);
            return line.html();
        });
    };
    auto levelLine = [this, user](const wchar_t* key, std::wstring levelName) {
        appendLine(CHAT_PANE_PUBLIC, [this, user, key, levelName] {
            CChatNotice line(m_context, key);
            line.text(L"<{MSG_USER_LEVEL_NAME}>", levelName).actor(user);
            return line.html();
        });
    };

    if (lord || lady) {
        noble(true, lord ? L"城主" : L"城主夫人");
    } else if (user->isCarStart()) {
        appendLine(CHAT_PANE_PUBLIC, [this, user, icons] {
            CChatNotice line(m_context, L"USER_JION_ROOM_CAR_TIP");
            line.path(L"<{MSG_USER_CAR_PATH}>", icons ? icons->getCarImagePath(user) : std::wstring())
                .actor(user)
                .text(L"<{MSG_USER_LEVEL_NAME}>", user->getLevelName())
                .text(L"<{MSG_USER_CAR_NAME}>", user->getCarName());
            return line.html();
        });
    } else if (level.id != 0 && level.type == kNoble) {
        noble(false, level.name);
    } else if (level.id != 0 && mode == kEntering) {
        if (level.type == kVip) {
            levelLine(L"USER_JION_ROOM_VIP_TIP", level.name);
        } else if (level.type == kAnchor) {
            levelLine(L"USER_JION_ROOM_ANCHOR_TIP", level.name);
        } else if (level.type == kRegular) {
            appendLine(CHAT_PANE_PUBLIC, [this, user, id] {
                CChatNotice line(m_context, L"USER_JION_ROOM_REG_TIP");
                line.markup(L"<{MSG_TO_ICO_LEVEL}>", line.userIcons(user))
                    .number(L"<{MSG_FROM_USER_ID}>", id)
                    .text(L"<{MSG_FROM_USER_NAME}>", user->getUserName());
                return line.html();
            });
        }
    }

    if (id == 0 || effect.userid != id) return;
    appendLine(CHAT_PANE_PUBLIC, [this, user, config, effect] {
        // The effect's picture is remote: the line shows the cached copy, or
        // no picture until the downloader has one.
        const std::wstring picture =
            m_context.m_pDownload ? m_context.m_pDownload->effectPicture(config->getAppDown(), effect.images) : L"";
        CChatNotice line(m_context, L"USER_JION_ROOM_SPECIAL_TIP");
        line.path(L"<{MSG_USER_JOIN_ROOM_PATH}>", picture)
            .actor(user)
            .text(L"<{MSG_USER_LEVEL_NAME}>", user->getLevelName())
            .text(L"<{MSG_USER_JION_PROMPT}>", effect.prompt);
        return line.html();
    });
}

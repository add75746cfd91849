// The context menu of a room user, built as menu layout text at the moment
// of the right-click: which entries it has and which are enabled follows
// from the signed-in user's permissions over the target and from both
// users' mic states.
#pragma once

#include <memory>
#include <string>

class CUserObj;
class IRoomActionHost;

bool UserMenuCanPutMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanPubDownMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanPriUpperMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanPriDownMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanPickMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanViewPriMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanInvitePriMic(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanAddSpwak(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanDelSpwak(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanAddRoomMgr(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanDelRoomMgr(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanAddTempMgr(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);
bool UserMenuCanDelTempMgr(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);

// The whole menu layout for the kit's menu window; empty without a target.
// Nicknames are escaped, so no nickname can add markup to the menu.
std::wstring BuildUserMenuXml(IRoomActionHost& host, const std::shared_ptr<CUserObj>& target);

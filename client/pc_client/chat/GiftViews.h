// What the gift notices need of the hall window beyond its chat panes: which
// optional panes are shown, the gift track and siege views, and the user
// lists. The window hands itself over while it exists.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class CUserObj;
struct _tagSiegeListResp;

// One entry of the service-wide gift track: the gift ids, the two levels,
// the picture file (a bare name, or empty), the count and six texts, already
// escaped: sender, "赠送给", receiver, count and unit, gift name, room.
struct _tagTrackShow {
    std::vector<int> propids;
    int fromlevel = 0;
    int tolevel = 0;
    std::wstring propicon;
    int propnum = 0;
    std::array<std::wstring, 6> texts;
};

class IGiftViews {
public:
    // Whether the gift pane ("label_show_prop") or the lucky-gift pane
    // ("label_show_vte") is shown.
    virtual bool isGiftPaneShown() = 0;
    virtual bool isLuckyPaneShown() = 0;
    virtual void addTrack(const _tagTrackShow& track) = 0;
    virtual void showSiegeNotice(const _tagSiegeListResp& record) = 0;
    // The user's rows in the user lists show him anew.
    virtual void refreshUser(std::shared_ptr<CUserObj> user) = 0;

protected:
    ~IGiftViews() = default;
};

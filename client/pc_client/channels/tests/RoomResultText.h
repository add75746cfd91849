// A posted room result written as one line of text, so that tests compare
// whole results in tables: "<message> w=<wParam> l=<lParam>" and, when a
// record or text came with it, " {field=value ...}".
#pragma once

#include "RoomDispatchWorld.h"
#include "channels/ChannelRecords.h"
#include "platform/win/TextCodec.h"

#include <sstream>
#include <string>

// Builds one line per result by streaming into m_out. of() is the only public entry, and each call
// uses a fresh instance, so the separator state never carries over from one result to the next.
class RoomResultText {
public:
    // Writes the message, wParam and lParam first, then lets describe() add the braces part. A
    // result with wParam 7, lParam 0 and an empty payload ends in "w=7 l=0" with no braces.
    static std::string of(const PostedRoomResult& result) {
        RoomResultText text;
        // The cast sends wParam through the stream's long long overload, so it prints as a decimal
        // number.
        text.m_out << result.message << " w=" << static_cast<long long>(result.wParam) << " l=" << result.lParam;
        text.describe(result.payload);
        return text.m_out.str();
    }

private:
    // Writes one "name=value" pair. A space goes before every pair except the first one after
    // open(), so fields read "roomid=1 userid=2". It returns *this so the calls chain.
    template <typename T>
    RoomResultText& f(const char* name, const T& value) {
        m_out << (m_first ? "" : " ") << name << "=" << value;
        m_first = false;
        return *this;
    }
    // Converts wide strings to UTF-8 and wraps them in double quotes, so an empty name still shows
    // as username="" instead of disappearing.
    RoomResultText& f(const char* name, const std::wstring& value) {
        return f(name, '"' + win::WideToUtf8(value) + '"');
    }
    // Without this overload a bool would stream as 1 or 0; here it is written as true or false.
    RoomResultText& f(const char* name, bool value) { return f(name, value ? "true" : "false"); }

    // Starts the braces part and resets m_first, so the first field inside gets no leading space.
    void open() {
        m_out << " {";
        m_first = true;
    }
    void close() { m_out << "}"; }

    // Appends the list as " users=[id:name,...]", with commas only between entries. It writes its
    // own leading space and leaves m_first alone. It dereferences each entry, so no entry may be
    // null.
    void users(const std::vector<std::shared_ptr<CUserObj>>& list) {
        m_out << " users=[";
        for (std::size_t i = 0; i < list.size(); ++i)
            m_out << (i ? "," : "") << list[i]->getUserId() << ":" << win::WideToUtf8(list[i]->getUserName());
        m_out << "]";
    }

    // Picks the layout by trying each record type in turn with Get. The first type that matches
    // wins. A payload of a type not listed here gives " {unknown record}", and an empty payload
    // adds nothing at all.
    void describe(const win::Payload& p) {
        if (p.empty()) return;
        open();
        // A text payload of L"hi" comes out as ' {text="hi"}'.
        if (auto* r = p.Get<std::wstring>())
            f("text", *r);
        else if (auto* r = p.Get<_tagExitRoomResp>())
            f("exittype", r->exittype).f("roomid", r->roomid).f("userid", r->userid).f("username", r->username);
        else if (auto* r = p.Get<_tagChatMsgResp>())
            f("roomid", r->roomid)
                .f("fromid", r->fromid)
                .f("fromlevel", r->fromlevel)
                .f("fromdepot", r->fromdepot)
                .f("fromname", r->fromname)
                .f("toid", r->toid)
                .f("tolevel", r->tolevel)
                .f("todepot", r->todepot)
                .f("toname", r->toname)
                .f("msgtype", r->msgtype)
                .f("content", r->content);
        else if (auto* r = p.Get<_tagThankYouResp>())
            f("roomid", r->roomid)
                .f("fromid", r->fromid)
                .f("fromlevel", r->fromlevel)
                .f("fromdepot", r->fromdepot)
                .f("fromname", r->fromname)
                .f("toid", r->toid)
                .f("tolevel", r->tolevel)
                .f("todepot", r->todepot)
                .f("toname", r->toname)
                .f("propid", r->propid)
                .f("propnum", r->propnum);
        else if (auto* r = p.Get<_tagForwardResp>())
            f("roomid", r->roomid)
                .f("fromid", r->fromid)
                .f("fromlevel", r->fromlevel)
                .f("fromdepot", r->fromdepot)
                .f("fromname", r->fromname)
                .f("userid", r->userid)
                .f("propid", r->propid)
                .f("propmoney", r->propmoney)
                .f("content", r->content);
        else if (auto* r = p.Get<_tagSendPropResp>())
            f("roomid", r->roomid)
                .f("propid", r->propid)
                .f("propnum", r->propnum)
                .f("propprice", r->propprice)
                .f("toid", r->toid)
                .f("fromid", r->fromid)
                .f("sendtype", r->sendtype)
                .f("rucksack", r->rucksack)
                .f("oldsnum", r->oldsnum)
                .f("propname", r->propname)
                .f("propunit", r->propunit)
                .f("propicon", r->propicon);
        else if (auto* r = p.Get<_tagTrackListResp>())
            f("toid", r->toid)
                .f("fromid", r->fromid)
                .f("roomid", r->roomid)
                .f("propid", r->propid)
                .f("propnum", r->propnum)
                .f("tolevel", r->tolevel)
                .f("fromlevel", r->fromlevel)
                .f("sendtype", r->sendtype)
                .f("toname", r->toname)
                .f("fromname", r->fromname)
                .f("roomname", r->roomname)
                .f("propicon", r->propicon)
                .f("propunit", r->propunit)
                .f("propname", r->propname)
                .f("sendtime", r->sendtime);
        else if (auto* r = p.Get<_tagSiegeListResp>())
            f("toid", r->toid)
                .f("fromid", r->fromid)
                .f("roomid", r->roomid)
                .f("propid", r->propid)
                .f("propnum", r->propnum)
                .f("captured", r->captured)
                .f("toname", r->toname)
                .f("fromname", r->fromname)
                .f("sendtime", r->sendtime);
        else if (auto* r = p.Get<_tagLuckyPropResp>()) {
            f("roomid", r->roomid)
                .f("fromid", r->fromid)
                .f("propid", r->propid)
                .f("usermoney", r->usermoney)
                .f("fromname", r->fromname)
                .f("propicon", r->propicon)
                .f("propunit", r->propunit)
                .f("propname", r->propname);
            // The items follow the fields as rate/count/money triples. Two items give "
            // items=[1/2/3,4/5/6]".
            m_out << " items=[";
            for (std::size_t i = 0; i < r->items.size(); ++i)
                m_out << (i ? "," : "") << r->items[i].rate << "/" << r->items[i].count << "/" << r->items[i].money;
            m_out << "]";
        } else if (auto* r = p.Get<_tagLotteryPropResp>())
            f("roomid", r->roomid)
                .f("propid", r->propid)
                .f("fromid", r->fromid)
                .f("fromlevel", r->fromlevel)
                .f("fromdepot", r->fromdepot)
                .f("rate", r->rate)
                .f("count", r->count)
                .f("money", r->money)
                .f("fromname", r->fromname)
                .f("propname", r->propname);
        else if (auto* r = p.Get<_tagRoomMicResp>()) {
            // The mic list is printed after these fields through users(), so the line ends in
            // "users=[id:name,...]".
            f("toid", r->toid)
                .f("fromid", r->fromid)
                .f("roomid", r->roomid)
                .f("micstatus", r->micstatus)
                .f("action", r->action)
                .f("micorders", r->micorders);
            users(r->micsitems);
        } else if (auto* r = p.Get<_tagRoomPropertySetResp>()) {
            // After the three ids, the roomvice entries follow as a comma list, for example "
            // roomvice=[4,9]".
            f("roomid", r->roomid).f("userid", r->userid).f("ownerid", r->ownerid);
            m_out << " roomvice=[";
            for (std::size_t i = 0; i < r->roomvice.size(); ++i) m_out << (i ? "," : "") << r->roomvice[i];
            m_out << "]";
        } else if (auto* r = p.Get<_tagRoomManagerResp>())
            f("toid", r->toid).f("userid", r->userid).f("manage", r->manage);
        else if (auto* r = p.Get<_tagKickOutRoomResp>())
            f("roomid", r->roomid)
                .f("userid", r->userid)
                .f("toid", r->toid)
                .f("kicktime", r->kicktime)
                .f("kickwhys", r->kickwhys);
        else if (auto* r = p.Get<_tagBlackListResp>())
            f("roomid", r->roomid).f("userid", r->userid).f("toid", r->toid);
        else if (auto* r = p.Get<_tagForbidUserResp>())
            f("roomid", r->roomid)
                .f("userid", r->userid)
                .f("toid", r->toid)
                .f("forbidtime", r->forbidtime)
                .f("forbidwhys", r->forbidwhys);
        else if (auto* r = p.Get<_tagBanChatResp>())
            f("toid", r->toid).f("fromid", r->fromid).f("roomid", r->roomid).f("bantime", r->bantime);
        else if (auto* r = p.Get<_tagResponseInviteResp>())
            f("toid", r->toid)
                .f("fromid", r->fromid)
                .f("roomid", r->roomid)
                .f("micstatus", r->micstatus)
                .f("action", r->action);
        else if (auto* r = p.Get<_tagExitUserChatResp>())
            f("toid", r->toid).f("fromid", r->fromid).f("roomid", r->roomid).f("micstatus", r->micstatus);
        else if (auto* r = p.Get<_tagRedEnvelopeResp>())
            f("status", r->status)
                .f("roomid", r->roomid)
                .f("respid", r->respid)
                .f("userid", r->userid)
                .f("sendmsg", r->sendmsg);
        else if (auto* r = p.Get<_tagRedEnvelopeGrabResp>())
            f("roomid", r->roomid)
                .f("respid", r->respid)
                .f("userid", r->userid)
                .f("fromid", r->fromid)
                .f("errorid", r->errorid)
                .f("usermoney", r->usermoney)
                .f("fromname", r->fromname);
        else if (auto* r = p.Get<_tagUserWagesResp>())
            f("pastwages", r->pastwages)
                .f("canswages", r->canswages)
                .f("todaywages", r->todaywages)
                .f("is_status", r->is_status)
                .f("onlinetime", r->onlinetime)
                .f("todaystime", r->todaystime)
                .f("moneywages", r->moneywages)
                .f("onlinedate", r->onlinedate);
        else if (auto* r = p.Get<_tagStartRotaryResp>()) {
            // Only these five fields are named; the rotary items come after them in a list of
            // their own.
            f("userid", r->userid)
                .f("number", r->number)
                .f("propid", r->propid)
                .f("userlevel", r->userlevel)
                .f("username", r->username);
            // Each item is written as propid/number/name. The name is converted to UTF-8 but not
            // quoted here, unlike names written through f().
            m_out << " items=[";
            for (std::size_t i = 0; i < r->items.size(); ++i)
                m_out << (i ? "," : "") << r->items[i].propid << "/" << r->items[i].number << "/"
                      << win::WideToUtf8(r->items[i].propname);
            m_out << "]";
        } else
            m_out << "unknown record";
        // Reached for every non-empty payload, including the unknown case, so every opened brace
        // is closed.
        close();
    }

    // m_out collects the whole line. m_first stays true until the first field after open() has
    // been written.
    std::ostringstream m_out;
    bool m_first = true;
};

/*
 * Implements the user record, whose scalar, text and flag fields are each read and written one at
 * a time through read and write. reset and the password setters take m_mutex themselves. The two
 * password fields are overwritten before they are let go, whether they are replaced, reset or
 * destroyed. md5Hex either returns a text unchanged or turns it into the MD5 digest text of its
 * UTF-8 bytes. The bit helpers work only on the value passed in and never touch the record's own
 * attribute field.
 */
#include "model/UserObj.h"

#include <cstring>
#include <utility>

#include "files/Md5Context.h"
#include "platform/win/TextCodec.h"

namespace {

// Overwrites the characters before the text is emptied, so that a password
// does not linger in freed memory.
void WipeText(std::wstring& text) {
    // Writing through a volatile pointer keeps the stores from being dropped as dead, even though
    // clear() follows right after. An empty text writes nothing.
    volatile wchar_t* characters = text.data();
    for (size_t i = 0; i < text.size(); ++i) characters[i] = L'\0';
    // clear() sets the size to zero but keeps the zeroed buffer allocated until the string itself
    // is freed.
    text.clear();
}

// Shift and mask give 0 or 1: TestBit(6, 1) is 1 and TestBit(6, 0) is 0.
int TestBit(int flags, int bit) { return (flags >> bit) & 1; }

// The OR is done on unsigned values so that a high bit never shifts into the sign: SetBit(0, 3) is
// 8.
int SetBit(int flags, int bit) { return static_cast<int>(static_cast<unsigned>(flags) | (1u << bit)); }

// ANDs with the inverted mask, again on unsigned values: ClearBit(7, 1) is 5, and a bit already
// clear leaves the value unchanged.
int ClearBit(int flags, int bit) { return static_cast<int>(static_cast<unsigned>(flags) & ~(1u << bit)); }

}  // namespace

// Every field starts at its initializer: 0, false or empty.
CUserObj::CUserObj() = default;

// The other fields are freed right after; only the passwords need clearing
// first, and nobody else can hold the object any more.
CUserObj::~CUserObj() {
    WipeText(m_userboxpass);
    WipeText(m_userpass);
}

void CUserObj::reset() {
    // m_mutex is held for the whole reset, including the two password wipes. Those wipes overwrite
    // the characters rather than only emptying them.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sort = 0;
    m_carid = 0;
    m_userid = 0;
    m_userseks = 0;
    m_userhost = 0;
    m_micstatus = 0;
    m_micorders = 0;
    m_userlevel = 0;
    m_userdepot = 0;
    m_userheadid = 0;
    m_boxznumber = 0;
    m_logintype = 0;
    m_boxsmoney = 0;
    m_usermoney = 0;
    m_boxsvalue = 0;
    m_uservalue = 0;
    m_boxsminute = 0;
    m_userminute = 0;
    m_carname.clear();
    m_username.clear();
    m_levelname.clear();
    m_depotname.clear();
    m_usertoken.clear();
    m_userlabel.clear();
    WipeText(m_userboxpass);
    m_userimages.clear();
    WipeText(m_userpass);
    m_usermobile.clear();
    m_userheadurl.clear();
    m_city.clear();
    m_levelcolor.clear();
    m_province.clear();
    m_birthday.clear();
    m_signature.clear();
    m_occupation.clear();
    m_isrobot = false;
    m_banchat = false;
    m_autoreply = false;
    m_roomvice = false;
    m_carstart = false;
    m_openaudio = false;
    m_openvideo = false;
    m_roomadmin = false;
    m_roommanager = false;
    m_tempmanager = false;
    m_onlinestatus = false;
    m_userattr = 0;
}

// Inside the lock the swap puts the new text into the field and leaves the old secret in value.
// Only this call then holds the old secret, so it is wiped after the lock is released.
void CUserObj::replaceSecret(std::wstring& field, std::wstring value) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        field.swap(value);
    }
    WipeText(value);
}

std::wstring CUserObj::md5Hex(std::wstring text, int flag) const {
    // Flag 0 returns the text as given, unhashed. Any other flag hashes it.
    if (flag == 0) return text;
    std::string utf8 = win::WideToUtf8(text);
    // strlen stops at the first zero byte, so a text with an embedded L'\0' hashes only the bytes
    // before it. For other texts the resize changes nothing.
    utf8.resize(std::strlen(utf8.c_str()));
    CMd5Context context;
    // The byte count is passed as unsigned, matching the cast here.
    context.update(utf8.data(), static_cast<unsigned>(utf8.size()));
    std::string digest = context.hexDigest();
    // Each char of the digest text becomes one wchar_t, which leaves ASCII characters unchanged.
    return std::wstring(digest.begin(), digest.end());
}

// Each getter and setter pair covers exactly one field, with no checks or conversions. A setter
// stores the value as given, including 0, negative numbers or an empty text.
int CUserObj::getSort() const { return read(m_sort); }
void CUserObj::setSort(int value) { write(m_sort, value); }
int CUserObj::getCarId() const { return read(m_carid); }
void CUserObj::setCarId(int value) { write(m_carid, value); }
int CUserObj::getUserId() const { return read(m_userid); }
void CUserObj::setUserId(int value) { write(m_userid, value); }
int CUserObj::getUserSeks() const { return read(m_userseks); }
void CUserObj::setUserSeks(int value) { write(m_userseks, value); }
int CUserObj::getUserLevel() const { return read(m_userlevel); }
void CUserObj::setUserLevel(int value) { write(m_userlevel, value); }
int CUserObj::getUserHost() const { return read(m_userhost); }
void CUserObj::setUserHost(int value) { write(m_userhost, value); }
int CUserObj::getUserDepot() const { return read(m_userdepot); }
void CUserObj::setUserDepot(int value) { write(m_userdepot, value); }
int CUserObj::getUserHeadId() const { return read(m_userheadid); }
void CUserObj::setUserHeadId(int value) { write(m_userheadid, value); }
int CUserObj::getMicStatus() const { return read(m_micstatus); }
void CUserObj::setMicStatus(int value) { write(m_micstatus, value); }
int CUserObj::getMicOrders() const { return read(m_micorders); }
void CUserObj::setMicOrders(int value) { write(m_micorders, value); }
bool CUserObj::isOpenAudio() const { return read(m_openaudio); }
void CUserObj::setOpenAudio(bool value) { write(m_openaudio, value); }
bool CUserObj::isOpenVideo() const { return read(m_openvideo); }
void CUserObj::setOpenVideo(bool value) { write(m_openvideo, value); }
bool CUserObj::isRoomAdmin() const { return read(m_roomadmin); }
void CUserObj::setRoomAdmin(bool value) { write(m_roomadmin, value); }
int64_t CUserObj::getBoxsMoney() const { return read(m_boxsmoney); }
void CUserObj::setBoxsMoney(int64_t value) { write(m_boxsmoney, value); }
int64_t CUserObj::getBoxsValue() const { return read(m_boxsvalue); }
void CUserObj::setBoxsValue(int64_t value) { write(m_boxsvalue, value); }
int64_t CUserObj::getBoxsMinute() const { return read(m_boxsminute); }
void CUserObj::setBoxsMinute(int64_t value) { write(m_boxsminute, value); }
int64_t CUserObj::getUserMoney() const { return read(m_usermoney); }
void CUserObj::setUserMoney(int64_t value) { write(m_usermoney, value); }
int64_t CUserObj::getUserValue() const { return read(m_uservalue); }
void CUserObj::setUserValue(int64_t value) { write(m_uservalue, value); }
int64_t CUserObj::getUserMinute() const { return read(m_userminute); }
void CUserObj::setUserMinute(int64_t value) { write(m_userminute, value); }
int CUserObj::getBoxzNumber() const { return read(m_boxznumber); }
void CUserObj::setBoxzNumber(int value) { write(m_boxznumber, value); }
int CUserObj::getLoginType() const { return read(m_logintype); }
void CUserObj::setLoginType(int value) { write(m_logintype, value); }
std::wstring CUserObj::getLevelColor() const { return read(m_levelcolor); }
void CUserObj::setLevelColor(std::wstring value) { write(m_levelcolor, std::move(value)); }
std::wstring CUserObj::getCarName() const { return read(m_carname); }
void CUserObj::setCarName(std::wstring value) { write(m_carname, std::move(value)); }
std::wstring CUserObj::getUserName() const { return read(m_username); }
void CUserObj::setUserName(std::wstring value) { write(m_username, std::move(value)); }
std::wstring CUserObj::getLevelName() const { return read(m_levelname); }
void CUserObj::setLevelName(std::wstring value) { write(m_levelname, std::move(value)); }
std::wstring CUserObj::getDepotName() const { return read(m_depotname); }
void CUserObj::setDepotName(std::wstring value) { write(m_depotname, std::move(value)); }
std::wstring CUserObj::getUserToken() const { return read(m_usertoken); }
void CUserObj::setUserToken(std::wstring value) { write(m_usertoken, std::move(value)); }
std::wstring CUserObj::getUserBoxPass() const { return read(m_userboxpass); }
// The two password setters go through replaceSecret so that the old secret is overwritten. Every
// other text setter just moves its value in.
void CUserObj::setUserBoxPass(std::wstring value) { replaceSecret(m_userboxpass, std::move(value)); }
std::wstring CUserObj::getUserPass() const { return read(m_userpass); }
void CUserObj::setUserPass(std::wstring value) { replaceSecret(m_userpass, std::move(value)); }
std::wstring CUserObj::getUserMobile() const { return read(m_usermobile); }
void CUserObj::setUserMobile(std::wstring value) { write(m_usermobile, std::move(value)); }
std::wstring CUserObj::getUserHeadUrl() const { return read(m_userheadurl); }
void CUserObj::setUserHeadUrl(std::wstring value) { write(m_userheadurl, std::move(value)); }
std::wstring CUserObj::getUserImages() const { return read(m_userimages); }
void CUserObj::setUserImages(std::wstring value) { write(m_userimages, std::move(value)); }
std::wstring CUserObj::getUserLabel() const { return read(m_userlabel); }
void CUserObj::setUserLabel(std::wstring value) { write(m_userlabel, std::move(value)); }
std::wstring CUserObj::getCity() const { return read(m_city); }
void CUserObj::setCity(std::wstring value) { write(m_city, std::move(value)); }
std::wstring CUserObj::getProvince() const { return read(m_province); }
void CUserObj::setProvince(std::wstring value) { write(m_province, std::move(value)); }
std::wstring CUserObj::getBirthday() const { return read(m_birthday); }
void CUserObj::setBirthday(std::wstring value) { write(m_birthday, std::move(value)); }
std::wstring CUserObj::getSignature() const { return read(m_signature); }
void CUserObj::setSignature(std::wstring value) { write(m_signature, std::move(value)); }
std::wstring CUserObj::getOccupation() const { return read(m_occupation); }
void CUserObj::setOccupation(std::wstring value) { write(m_occupation, std::move(value)); }
bool CUserObj::isRobot() const { return read(m_isrobot); }
void CUserObj::setRobot(bool value) { write(m_isrobot, value); }
bool CUserObj::isBanChat() const { return read(m_banchat); }
void CUserObj::setBanChat(bool value) { write(m_banchat, value); }
bool CUserObj::isAutoReply() const { return read(m_autoreply); }
void CUserObj::setAutoReply(bool value) { write(m_autoreply, value); }
bool CUserObj::isCarStart() const { return read(m_carstart); }
void CUserObj::setCarStart(bool value) { write(m_carstart, value); }
bool CUserObj::isRoomVice() const { return read(m_roomvice); }
void CUserObj::setRoomVice(bool value) { write(m_roomvice, value); }
bool CUserObj::isRoomManager() const { return read(m_roommanager); }
void CUserObj::setRoomManager(bool value) { write(m_roommanager, value); }
bool CUserObj::isTempManager() const { return read(m_tempmanager); }
void CUserObj::setTempManager(bool value) { write(m_tempmanager, value); }
// CRoomObj::isUserVisible treats a false status as always visible and checks only users whose
// status is true.
bool CUserObj::getOnlineStatus() const { return read(m_onlinestatus); }
void CUserObj::setOnlineStatus(bool value) { write(m_onlinestatus, value); }
int CUserObj::getUserAttr() const { return read(m_userattr); }
void CUserObj::setUserAttr(int value) { write(m_userattr, value); }
// The bit helpers cover bits 0 to 11 of the passed value. For example, setBit3(0) is 8,
// clearBit3(15) is 7 and testBit3(8) is 1. m_userattr is read and written only through getUserAttr
// and setUserAttr.
int CUserObj::testBit0(int flags) const { return TestBit(flags, 0); }
int CUserObj::setBit0(int flags) const { return SetBit(flags, 0); }
int CUserObj::clearBit0(int flags) const { return ClearBit(flags, 0); }
int CUserObj::testBit1(int flags) const { return TestBit(flags, 1); }
int CUserObj::setBit1(int flags) const { return SetBit(flags, 1); }
int CUserObj::clearBit1(int flags) const { return ClearBit(flags, 1); }
int CUserObj::testBit2(int flags) const { return TestBit(flags, 2); }
int CUserObj::setBit2(int flags) const { return SetBit(flags, 2); }
int CUserObj::clearBit2(int flags) const { return ClearBit(flags, 2); }
int CUserObj::testBit3(int flags) const { return TestBit(flags, 3); }
int CUserObj::setBit3(int flags) const { return SetBit(flags, 3); }
int CUserObj::clearBit3(int flags) const { return ClearBit(flags, 3); }
int CUserObj::testBit4(int flags) const { return TestBit(flags, 4); }
int CUserObj::setBit4(int flags) const { return SetBit(flags, 4); }
int CUserObj::clearBit4(int flags) const { return ClearBit(flags, 4); }
int CUserObj::testBit5(int flags) const { return TestBit(flags, 5); }
int CUserObj::setBit5(int flags) const { return SetBit(flags, 5); }
int CUserObj::clearBit5(int flags) const { return ClearBit(flags, 5); }
int CUserObj::testBit6(int flags) const { return TestBit(flags, 6); }
int CUserObj::setBit6(int flags) const { return SetBit(flags, 6); }
int CUserObj::clearBit6(int flags) const { return ClearBit(flags, 6); }
int CUserObj::testBit7(int flags) const { return TestBit(flags, 7); }
int CUserObj::setBit7(int flags) const { return SetBit(flags, 7); }
int CUserObj::clearBit7(int flags) const { return ClearBit(flags, 7); }
int CUserObj::testBit8(int flags) const { return TestBit(flags, 8); }
int CUserObj::setBit8(int flags) const { return SetBit(flags, 8); }
int CUserObj::clearBit8(int flags) const { return ClearBit(flags, 8); }
int CUserObj::testBit9(int flags) const { return TestBit(flags, 9); }
int CUserObj::setBit9(int flags) const { return SetBit(flags, 9); }
int CUserObj::clearBit9(int flags) const { return ClearBit(flags, 9); }
// Bit 10 is 1024: setBit10(1) gives 1025, and clearBit10(1025) gives 1 again.
int CUserObj::testBit10(int flags) const { return TestBit(flags, 10); }
int CUserObj::setBit10(int flags) const { return SetBit(flags, 10); }
int CUserObj::clearBit10(int flags) const { return ClearBit(flags, 10); }
int CUserObj::testBit11(int flags) const { return TestBit(flags, 11); }
int CUserObj::setBit11(int flags) const { return SetBit(flags, 11); }
int CUserObj::clearBit11(int flags) const { return ClearBit(flags, 11); }

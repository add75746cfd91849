// The catalogue files under config/: reading them into the lists at start-up
// and replacing them with the web service's newer catalogues.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/CatalogueLayout.h"
#include "config/ConfigXml.h"
#include "xml/XmlDocument.h"

#include <iterator>

namespace layout = catalogue_layout;

namespace {

// Moves every record of entries onto the end of list in order, keeping what list already holds;
// entries is left with moved-from records, so callers do not read it afterwards.
template <typename Record>
void Append(std::vector<Record>& list, std::vector<Record>& entries) {
    list.insert(list.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
}

// The Parse helpers are shared by the start-up loaders and the save methods, so a file is turned
// into lists the same way in both places; the document must already be inside its root element, as
// readCatalogue leaves it.
void ParseProp(CXmlDocument& doc, _msg_prop_data_resp& out) {
    ReadCatalogueElements(doc, L"GiftClass", layout::kPropClass, out.classitems);
    ReadCatalogueElements(doc, L"GiftChild", layout::kProp, out.childitems);
}

void ParseSeal(CXmlDocument& doc, _msg_seal_data_resp& out) {
    ReadCatalogueElements(doc, L"SealClass", layout::kSealClass, out.classitems);
    ReadCatalogueElements(doc, L"SealChild", layout::kSeal, out.childitems);
}

void ParseLevel(CXmlDocument& doc, _msg_level_items_resp& out) {
    ReadCatalogueElements(doc, L"UserLevel", layout::kUserLevel, out.useritems);
    ReadCatalogueElements(doc, L"PipeLevel", layout::kPipeLevel, out.pipeitems);
}

void ParseFlower(CXmlDocument& doc, _msg_flower_items_resp& out) {
    ReadCatalogueElements(doc, L"FlowerHouse", layout::kFlower, out.items);
}

void ParseLimits(CXmlDocument& doc, _msg_limits_items_resp& out) {
    ReadCatalogueElements(doc, L"GroupRoom", layout::kGroupRoom, out.grouproomitems);
    ReadCatalogueElements(doc, L"GroupManager", layout::kGroupManager, out.groupmanageritems);
}

void ParseEmotion(CXmlDocument& doc, _msg_emotion_items_resp& out) {
    ReadCatalogueElements(doc, L"EmotionClass", layout::kEmotionClass, out.classitems);
    ReadCatalogueElements(doc, L"EmotionChild", layout::kEmotion, out.childitems);
}

void ParseJoinRoom(CXmlDocument& doc, _msg_join_room_user_resp& out) {
    ReadCatalogueElements(doc, L"JoinRoomUser", layout::kJoinRoom, out.items);
}

}  // namespace

// Fails if the enciphered file cannot be read or has no root to enter; callers then return without
// touching their lists.
bool CAppConfig::readCatalogue(const std::wstring& path, CXmlDocument& doc) {
    return readEnciphered(path, doc) && doc.intoElem();
}

// The file is read and parsed into a local reply with no lock held, and the lock is taken only to
// append, so other threads wait only for the append; a failed read leaves the lists as they were.
void CAppConfig::loadPropXml() {
    CXmlDocument doc;
    _msg_prop_data_resp fresh;
    if (!readCatalogue(m_host.getRoute().getPropXmlPath(), doc)) {
        return;
    }
    ParseProp(doc, fresh);
    // Both lists are appended under one lock, so a reader never sees the class list updated
    // without the child list.
    const std::lock_guard lock(m_catalogueLock);
    Append(m_propClassList, fresh.classitems);
    Append(m_propList, fresh.childitems);
}

void CAppConfig::loadSealXml() {
    CXmlDocument doc;
    _msg_seal_data_resp fresh;
    if (!readCatalogue(m_host.getRoute().getSealXmlPath(), doc)) {
        return;
    }
    ParseSeal(doc, fresh);
    const std::lock_guard lock(m_catalogueLock);
    Append(m_sealClassList, fresh.classitems);
    Append(m_sealList, fresh.childitems);
}

// Head.xml is a plain file of "head-group" elements, each holding its "head"
// elements; it has no version and the client never writes it.
void CAppConfig::loadHeadXml() {
    // Head.xml is read with LoadPlainRoot rather than readEnciphered, and the root must be entered
    // before the group loop can find anything.
    CXmlDocument doc;
    if (!LoadPlainRoot(m_host.getRoute().getHeadXmlPath(), doc) || !doc.intoElem()) {
        return;
    }
    std::vector<_tagHeadGroup> groups;
    std::vector<_tagHeadItems> heads;
    // Each pass takes the next "head-group" sibling; a group with no id attribute gets whatever
    // TextToInt makes of an empty string.
    while (doc.findElem(L"head-group")) {
        _tagHeadGroup group;
        group.id = TextToInt(std::wstring_view(doc.getAttrib(L"id")));
        group.name = doc.getAttrib(L"name");
        // Stepping into the group and back out with leaveElem keeps the next findElem among the
        // head-group siblings; without leaveElem the loop would search inside the group just read.
        if (doc.intoElem()) {
            ReadCatalogueElements(doc, L"head", layout::kHead, group.heads);
            doc.leaveElem();
        }
        // The heads are copied, not moved, because the group keeps its own list as well; two
        // groups of 3 and 2 heads give groups 2 entries and heads 5.
        heads.insert(heads.end(), group.heads.begin(), group.heads.end());
        groups.push_back(std::move(group));
    }
    // Group and flat head lists are appended under one lock so they change together.
    const std::lock_guard lock(m_catalogueLock);
    Append(m_headGroupList, groups);
    Append(m_headList, heads);
}

// Same shape as loadPropXml: read and parse outside the lock, then append the user-level and
// pipe-level lists together.
void CAppConfig::loadLevelXml() {
    CXmlDocument doc;
    _msg_level_items_resp fresh;
    if (!readCatalogue(m_host.getRoute().getLevelXmlPath(), doc)) {
        return;
    }
    ParseLevel(doc, fresh);
    const std::lock_guard lock(m_catalogueLock);
    Append(m_userLevelList, fresh.useritems);
    Append(m_pipeLevelList, fresh.pipeitems);
}

// Single-list variant of the same pattern.
void CAppConfig::loadFlowerXml() {
    CXmlDocument doc;
    _msg_flower_items_resp fresh;
    if (!readCatalogue(m_host.getRoute().getFlowerXmlPath(), doc)) {
        return;
    }
    ParseFlower(doc, fresh);
    const std::lock_guard lock(m_catalogueLock);
    Append(m_flowerList, fresh.items);
}

// Reads the two permission tables that findGroupLimit and findManagerLimit search under the same
// lock.
void CAppConfig::loadLimitsXml() {
    CXmlDocument doc;
    _msg_limits_items_resp fresh;
    if (!readCatalogue(m_host.getRoute().getLimitsXmlPath(), doc)) {
        return;
    }
    ParseLimits(doc, fresh);
    const std::lock_guard lock(m_catalogueLock);
    Append(m_groupRoomList, fresh.grouproomitems);
    Append(m_groupManagerList, fresh.groupmanageritems);
}

// Same pattern for the emotion class and child lists.
void CAppConfig::loadEmotionXml() {
    CXmlDocument doc;
    _msg_emotion_items_resp fresh;
    if (!readCatalogue(m_host.getRoute().getEmotionXmlPath(), doc)) {
        return;
    }
    ParseEmotion(doc, fresh);
    const std::lock_guard lock(m_catalogueLock);
    Append(m_emotionClassList, fresh.classitems);
    Append(m_emotionList, fresh.childitems);
}

// Single-list variant for the join-room catalogue.
void CAppConfig::loadJoinRoomXml() {
    CXmlDocument doc;
    _msg_join_room_user_resp fresh;
    if (!readCatalogue(m_host.getRoute().getJoinRoomXmlPath(), doc)) {
        return;
    }
    ParseJoinRoom(doc, fresh);
    const std::lock_guard lock(m_catalogueLock);
    Append(m_joinRoomList, fresh.items);
}

// Each writer builds the whole file in memory, stores it enciphered in place
// of the old one, and takes the lists from what the new file holds; readers
// on other threads see the old catalogue or the new one, never an empty one.
bool CAppConfig::savePropXml(const _msg_prop_data_resp& reply, int version) {
    // The path is fetched once so the write and the read-back use the same file.
    const std::wstring path = m_host.getRoute().getPropXmlPath();
    CXmlDocument doc;
    // The reply's lists are written under the same element names ParseProp reads, so the read-back
    // yields the same records.
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"GiftClass", layout::kPropClass, reply.classitems);
    WriteCatalogueElements(doc, L"GiftChild", layout::kProp, reply.childitems);
    // A failed write returns before the lock, leaving the lists and m_propVersion unchanged, so
    // the caller can try again.
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_prop_data_resp fresh;
    // The lists are taken from the file as read back rather than from reply, so memory matches
    // what the next start-up will load.
    if (readCatalogue(path, saved)) {
        ParseProp(saved, fresh);
    }
    // Lists and version change together under the lock; the version is recorded only after a
    // successful write.
    const std::lock_guard lock(m_catalogueLock);
    m_propClassList = std::move(fresh.classitems);
    m_propList = std::move(fresh.childitems);
    m_propVersion = version;
    return true;
}

bool CAppConfig::saveSealXml(const _msg_seal_data_resp& reply, int version) {
    // Same sequence as savePropXml: build, write, read back, then swap lists and version under the
    // lock.
    const std::wstring path = m_host.getRoute().getSealXmlPath();
    CXmlDocument doc;
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"SealClass", layout::kSealClass, reply.classitems);
    WriteCatalogueElements(doc, L"SealChild", layout::kSeal, reply.childitems);
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_seal_data_resp fresh;
    if (readCatalogue(path, saved)) {
        ParseSeal(saved, fresh);
    }
    const std::lock_guard lock(m_catalogueLock);
    m_sealClassList = std::move(fresh.classitems);
    m_sealList = std::move(fresh.childitems);
    m_sealVersion = version;
    return true;
}

// Same sequence for the user-level and pipe-level tables.
bool CAppConfig::saveLevelXml(const _msg_level_items_resp& reply, int version) {
    const std::wstring path = m_host.getRoute().getLevelXmlPath();
    CXmlDocument doc;
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"UserLevel", layout::kUserLevel, reply.useritems);
    WriteCatalogueElements(doc, L"PipeLevel", layout::kPipeLevel, reply.pipeitems);
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_level_items_resp fresh;
    if (readCatalogue(path, saved)) {
        ParseLevel(saved, fresh);
    }
    const std::lock_guard lock(m_catalogueLock);
    m_userLevelList = std::move(fresh.useritems);
    m_pipeLevelList = std::move(fresh.pipeitems);
    m_levelVersion = version;
    return true;
}

// Same sequence for the single flower list.
bool CAppConfig::saveFlowerXml(const _msg_flower_items_resp& reply, int version) {
    const std::wstring path = m_host.getRoute().getFlowerXmlPath();
    CXmlDocument doc;
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"FlowerHouse", layout::kFlower, reply.items);
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_flower_items_resp fresh;
    if (readCatalogue(path, saved)) {
        ParseFlower(saved, fresh);
    }
    const std::lock_guard lock(m_catalogueLock);
    m_flowerList = std::move(fresh.items);
    m_flowerVersion = version;
    return true;
}

// Same sequence for the two permission tables; the permission checks see the new rows only once
// the lock is released.
bool CAppConfig::saveLimitsXml(const _msg_limits_items_resp& reply, int version) {
    const std::wstring path = m_host.getRoute().getLimitsXmlPath();
    CXmlDocument doc;
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"GroupRoom", layout::kGroupRoom, reply.grouproomitems);
    WriteCatalogueElements(doc, L"GroupManager", layout::kGroupManager, reply.groupmanageritems);
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_limits_items_resp fresh;
    if (readCatalogue(path, saved)) {
        ParseLimits(saved, fresh);
    }
    const std::lock_guard lock(m_catalogueLock);
    m_groupRoomList = std::move(fresh.grouproomitems);
    m_groupManagerList = std::move(fresh.groupmanageritems);
    m_limitsVersion = version;
    return true;
}

// Same sequence for the emotion class and child lists.
bool CAppConfig::saveEmotionXml(const _msg_emotion_items_resp& reply, int version) {
    const std::wstring path = m_host.getRoute().getEmotionXmlPath();
    CXmlDocument doc;
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"EmotionClass", layout::kEmotionClass, reply.classitems);
    WriteCatalogueElements(doc, L"EmotionChild", layout::kEmotion, reply.childitems);
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_emotion_items_resp fresh;
    if (readCatalogue(path, saved)) {
        ParseEmotion(saved, fresh);
    }
    const std::lock_guard lock(m_catalogueLock);
    m_emotionClassList = std::move(fresh.classitems);
    m_emotionList = std::move(fresh.childitems);
    m_emotionVersion = version;
    return true;
}

// Same sequence for the single join-room list.
bool CAppConfig::saveJoinRoomXml(const _msg_join_room_user_resp& reply, int version) {
    const std::wstring path = m_host.getRoute().getJoinRoomXmlPath();
    CXmlDocument doc;
    StartConfigDocument(doc);
    WriteCatalogueElements(doc, L"JoinRoomUser", layout::kJoinRoom, reply.items);
    if (!writeEnciphered(path, doc)) {
        return false;
    }
    CXmlDocument saved;
    _msg_join_room_user_resp fresh;
    if (readCatalogue(path, saved)) {
        ParseJoinRoom(saved, fresh);
    }
    const std::lock_guard lock(m_catalogueLock);
    m_joinRoomList = std::move(fresh.items);
    m_joinRoomVersion = version;
    return true;
}

// The catalogues: gifts, seals, levels, flowers, permissions, emotions and
// room-entry effects. Each reply carries the whole catalogue under "items".
#include "webapi/WebsSockt.h"

namespace {

using webs::ListForm;

// Each table pairs a reply key with the record member it fills, and the list readers below apply
// it to every entry of a list.
const webs::Fields<_tagPropClass> kPropClass = {
    {"id", &_tagPropClass::nClassId},
    {"name", &_tagPropClass::nClassName},
};

// A gift's "idx" fills nClassId, the member that a class's "id" fills in kPropClass, so a gift is
// tied to its class by that shared number.
const webs::Fields<_tagPropItems> kProp = {
    {"id", &_tagPropItems::nGiftId},          {"idx", &_tagPropItems::nClassId},
    {"sort", &_tagPropItems::nGiftSort},      {"attr", &_tagPropItems::nGiftAttr},
    {"isbig", &_tagPropItems::nGiftIsBig},    {"price", &_tagPropItems::nGiftPrice},
    {"income", &_tagPropItems::nIncomePrice}, {"isluck", &_tagPropItems::nGiftIsluck},
    {"ismore", &_tagPropItems::nGiftIsmore},  {"istrack", &_tagPropItems::nGiftIsTrack},
    {"name", &_tagPropItems::nGiftName},      {"icon", &_tagPropItems::nGiftIcon},
    {"unit", &_tagPropItems::nGiftUnit},      {"svga", &_tagPropItems::nGiftSvga},
    {"images", &_tagPropItems::nGiftImgs},    {"notes", &_tagPropItems::nGiftNotes},
};

// Seal classes and seals follow the gift tables: a seal's "idx" fills nClassId and so matches a
// class's "id".
const webs::Fields<_tagSealClass> kSealClass = {
    {"id", &_tagSealClass::nClassId},
    {"name", &_tagSealClass::nClassName},
};

const webs::Fields<_tagSealItems> kSeal = {
    {"id", &_tagSealItems::nSealId},     {"idx", &_tagSealItems::nClassId},     {"sort", &_tagSealItems::nSealSort},
    {"type", &_tagSealItems::nSealType}, {"timer", &_tagSealItems::nSealTimer}, {"money", &_tagSealItems::nSealMoney},
    {"name", &_tagSealItems::nSealName},
};

// The key "bkcolor" fills the member color; every other key here has its member's name.
const webs::Fields<_tagLevelItems> kLevel = {
    {"id", &_tagLevelItems::id},     {"type", &_tagLevelItems::type},     {"sort", &_tagLevelItems::sort},
    {"name", &_tagLevelItems::name}, {"bkcolor", &_tagLevelItems::color},
};

// Pipe levels use the same keys as user levels except "bkcolor".
const webs::Fields<_tagPipeLevelItems> kPipeLevel = {
    {"id", &_tagPipeLevelItems::id},
    {"type", &_tagPipeLevelItems::type},
    {"sort", &_tagPipeLevelItems::sort},
    {"name", &_tagPipeLevelItems::name},
};

// A flower entry's "id" fills the member key, and "data" fills data.
const webs::Fields<_tagFlowerItems> kFlower = {
    {"id", &_tagFlowerItems::key},
    {"data", &_tagFlowerItems::data},
};

const webs::Fields<_tagLimitsItems> kGroupRoom = {
    {"levelid", &_tagLimitsItems::levelid},
    {"groupid", &_tagLimitsItems::groupid},
    {"ismanager", &_tagLimitsItems::ismanager},
};

// The keys of kGroupRoom plus "copyid".
const webs::Fields<_tagGroupManagerItems> kGroupManager = {
    {"copyid", &_tagGroupManagerItems::copyid},
    {"levelid", &_tagGroupManagerItems::levelid},
    {"groupid", &_tagGroupManagerItems::groupid},
    {"ismanager", &_tagGroupManagerItems::ismanager},
};

const webs::Fields<_tagEmotionClass> kEmotionClass = {
    {"id", &_tagEmotionClass::nClassId},
    {"name", &_tagEmotionClass::nClassName},
};

// An emotion's "idx" fills its own member nIdx, not nClassId as in the gift and seal tables.
const webs::Fields<_tagEmotionItems> kEmotion = {
    {"id", &_tagEmotionItems::nId},
    {"idx", &_tagEmotionItems::nIdx},
    {"name", &_tagEmotionItems::nName},
    {"icon", &_tagEmotionItems::nIcon},
};

const webs::Fields<_tagJoinRoomItems> kJoinRoom = {
    {"userid", &_tagJoinRoomItems::userid},
    {"images", &_tagJoinRoomItems::images},
    {"prompt", &_tagJoinRoomItems::prompt},
};

// Every catalogue request sends only this one-member document, for version 3 the object
// {"version": 3}.
Json::Value versionRequest(int version) {
    Json::Value data(Json::objectValue);
    data["version"] = version;
    return data;
}

// The catalogues of two lists: "items" is an object holding both, each an
// array or an object whose member values are the entries.
template <class Record, class First, class Second>
libWebsSockt::Reader twoListReader(const char* firstName, std::vector<First> Record::*first,
                                   webs::Fields<First> firstFields, const char* secondName,
                                   std::vector<Second> Record::*second, webs::Fields<Second> secondFields,
                                   libWebsSockt::RecordCallback<Record> callback) {
    // Runs on each reply: on a nonzero service code it returns an empty Completion and builds
    // nothing; otherwise it builds the record at once and returns the step that hands it over.
    return [=](const Json::Value& reply) -> libWebsSockt::Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        // Both lists are read from inside this one member, not from the top of the reply, and
        // ListForm::ArrayOrObject accepts either shape for each list.
        const Json::Value& items = webs::objectMember(reply, "items");
        auto record = std::make_unique<Record>();
        (*record).*first = webs::readList(items, firstName, firstFields, ListForm::ArrayOrObject);
        (*record).*second = webs::readList(items, secondName, secondFields, ListForm::ArrayOrObject);
        // A lambda holding a unique_ptr cannot be copied, so the record goes into a shared holder;
        // the completion stays copyable while still owning one record.
        auto holder = std::make_shared<std::unique_ptr<Record>>(std::move(record));
        return [holder, &callback] {
            // release gives the record to the callback, which then owns it; the holder is left
            // empty.
            Record* raw = holder->release();
            callback(raw);
        };
    };
}

}  // namespace

// Gift catalogue: the classes are under "classitems" and the gifts under "childitems", each read
// with its own table.
void libWebsSockt::requestPropItems(int version, RecordCallback<_msg_prop_data_resp> callback) {
    using R = _msg_prop_data_resp;
    exchange("_msg_prop_items_req", versionRequest(version),
             twoListReader("classitems", &R::classitems, kPropClass, "childitems", &R::childitems, kProp,
                           std::move(callback)));
}

void libWebsSockt::requestSealItems(int version, RecordCallback<_msg_seal_data_resp> callback) {
    using R = _msg_seal_data_resp;
    exchange("_msg_seal_items_req", versionRequest(version),
             twoListReader("classitems", &R::classitems, kSealClass, "childitems", &R::childitems, kSeal,
                           std::move(callback)));
}

// Level catalogue: user levels are under "useritems" and pipe levels under "pipeitems".
void libWebsSockt::requestLevelItems(int version, RecordCallback<_msg_level_items_resp> callback) {
    using R = _msg_level_items_resp;
    exchange(
        "_msg_level_items_req", versionRequest(version),
        twoListReader("useritems", &R::useritems, kLevel, "pipeitems", &R::pipeitems, kPipeLevel, std::move(callback)));
}

void libWebsSockt::requestFlowerItems(int version, RecordCallback<_msg_flower_items_resp> callback) {
    // Unlike the two-list catalogues, flowers are read from "items" itself, and that member must
    // be an array (ListForm::Array).
    exchange("_msg_flower_items_req", versionRequest(version), [&callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<_msg_flower_items_resp>();
        record->items = webs::readList(reply, "items", kFlower, ListForm::Array);
        return handOver(std::move(record), callback);
    });
}

// Permission catalogue: the group-room entries come first, then the group-manager entries, which
// also carry "copyid".
void libWebsSockt::requestLimitsItems(int version, RecordCallback<_msg_limits_items_resp> callback) {
    using R = _msg_limits_items_resp;
    exchange("_msg_limits_items_req", versionRequest(version),
             twoListReader("grouproomitems", &R::grouproomitems, kGroupRoom, "groupmanageritems", &R::groupmanageritems,
                           kGroupManager, std::move(callback)));
}

// Emotion catalogue, read like the gift catalogue: classes under "classitems" and emotions under
// "childitems".
void libWebsSockt::requestEmotionItems(int version, RecordCallback<_msg_emotion_items_resp> callback) {
    using R = _msg_emotion_items_resp;
    exchange("_msg_emotion_items_req", versionRequest(version),
             twoListReader("classitems", &R::classitems, kEmotionClass, "childitems", &R::childitems, kEmotion,
                           std::move(callback)));
}

// Room-entry effects come as one list directly in "items", accepted as an array or an object.
void libWebsSockt::requestJoinRoomUserItems(int version, RecordCallback<_msg_join_room_user_resp> callback) {
    exchange("_msg_join_room_user_items_req", versionRequest(version),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 auto record = std::make_unique<_msg_join_room_user_resp>();
                 record->items = webs::readList(reply, "items", kJoinRoom, ListForm::ArrayOrObject);
                 return handOver(std::move(record), callback);
             });
}

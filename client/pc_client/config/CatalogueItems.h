// Entries of the service's catalogues as the configuration keeps them and the
// web service delivers them: gifts, seals, head pictures, levels, flowers,
// permissions, emotions, room-entry effects and cars. Plain values, copied
// into and out of the lists, kept in file (or reply) order.
#pragma once

#include <string>
#include <vector>

struct _tagPropClass {
    int nClassId = 0;
    std::wstring nClassName;
};

struct _tagPropItems {
    int nGiftId = 0;
    int nClassId = 0;
    int nGiftSort = 0;
    int nGiftAttr = 0;  // 4: a gift to all members; 8: a special level gift
    int nGiftIsBig = 0;
    int nGiftPrice = 0;    // what the sender pays
    int nIncomePrice = 0;  // what the receiver is credited
    int nGiftIsluck = 0;
    int nGiftIsmore = 0;
    int nGiftIsTrack = 0;
    std::wstring nGiftUnit;
    std::wstring nGiftName;
    std::wstring nGiftIcon;
    std::wstring nGiftImgs;
    std::wstring nGiftSvga;
    std::wstring nGiftNotes;
};

struct _tagSealClass {
    int nClassId = 0;
    std::wstring nClassName;
};

struct _tagSealItems {
    int nSealId = 0;
    int nClassId = 0;
    int nSealSort = 0;
    int nSealType = 0;
    int nSealTimer = 0;
    int nSealMoney = 0;
    std::wstring nSealName;
};

struct _tagHeadItems {
    int sort = 0;
    int id = 0;
};

struct _tagHeadGroup {
    int id = 0;
    std::wstring name;
    std::vector<_tagHeadItems> heads;
};

struct _tagLevelItems {
    int id = 0;    // the level number users carry as userlevel
    int type = 0;  // 2 hides every user icon
    int sort = 0;  // order key of the user lists
    std::wstring name;
    std::wstring color;
};

struct _tagPipeLevelItems {
    int id = 0;
    int type = 0;
    int sort = 0;
    std::wstring name;
};

struct _tagFlowerItems {
    int key = 0;
    std::wstring data;
};

// One row of the room permission table: may a user of group `levelid` use
// permission `groupid`. Grant: 0 yes, 1 only while the signed-in user is a
// room or temporary manager, anything else no.
struct _tagLimitsItems {
    int levelid = 0;
    int groupid = 0;
    int ismanager = 0;
};

// One row of the manager permission table: the same, towards a target user
// of group `copyid`.
struct _tagGroupManagerItems {
    int copyid = 0;
    int levelid = 0;
    int groupid = 0;
    int ismanager = 0;
};

struct _tagEmotionClass {
    int nClassId = 0;
    std::wstring nClassName;
};

struct _tagEmotionItems {
    int nId = 0;
    int nIdx = 0;  // the emotion's class
    std::wstring nName;
    std::wstring nIcon;
};

struct _tagJoinRoomItems {
    int userid = 0;
    std::wstring images;
    std::wstring prompt;
};

// One car of the car mall or of the user's garage.
struct _tagCarItems {
    int carid = 0;
    // Mall: fuel use in litres per 100 km. Garage: litres left in the car.
    int caroil = 0;
    // Mall: 1 when the user owns the car already. Garage: 0 for the started car.
    int status = 0;
    // Mall: the price. Garage: the litres needed to start the car.
    int carprice = 0;
    std::wstring carname;
};

// The web service's catalogue replies, as the catalogue writers take them:
// each holds the whole new catalogue in reply order.
#pragma once

#include "config/CatalogueItems.h"

#include <vector>

struct _msg_prop_data_resp {
    std::vector<_tagPropClass> classitems;
    std::vector<_tagPropItems> childitems;
};

struct _msg_seal_data_resp {
    std::vector<_tagSealClass> classitems;
    std::vector<_tagSealItems> childitems;
};

struct _msg_level_items_resp {
    std::vector<_tagLevelItems> useritems;
    std::vector<_tagPipeLevelItems> pipeitems;
};

struct _msg_flower_items_resp {
    std::vector<_tagFlowerItems> items;
};

struct _msg_limits_items_resp {
    std::vector<_tagLimitsItems> grouproomitems;
    std::vector<_tagGroupManagerItems> groupmanageritems;
};

struct _msg_emotion_items_resp {
    std::vector<_tagEmotionClass> classitems;
    std::vector<_tagEmotionItems> childitems;
};

struct _msg_join_room_user_resp {
    std::vector<_tagJoinRoomItems> items;
};

// One entry of the room's user lists, as the lists keep it and the rows read
// it through their tag.
#pragma once

struct _tagUserListItems {
    int userId = 0;
    // 0 for the user lists; the mic state at insertion (4) for the mic queue.
    int kind = 0;
    // The user's list-order key, or his mic order in the mic queue.
    int orderKey = 0;
};

// The user's saved quick messages and broadcast phrases, as the quick-message
// and broadcast windows list them.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct _tagCommonMessages {
    int id = -1;  // -1 until read from the file
    std::wstring text;
};

struct _tagCommonBroad {
    int id = -1;
    std::wstring title;
    std::wstring content;
};

// Owned records in the order in which they were read or put in; that order is
// the order of every list shown from them and of every file written from them.
using CommonMessageList = std::vector<std::unique_ptr<_tagCommonMessages>>;
using CommonBroadList = std::vector<std::unique_ptr<_tagCommonBroad>>;

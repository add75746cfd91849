// The login service's greeting: service addresses and names, horn prices, the
// catalogue versions and the newest client version. The login channel fills
// it; the main frame and the configuration read it.
#pragma once

#include <string>

struct _tagConnectLoginServiceResp {
    std::wstring appUrl;
    std::wstring appDown;
    std::wstring appName;
    std::wstring appMoney;
    std::wstring appValue;
    std::wstring appMinute;
    std::wstring appTopUrl;
    std::wstring appPayUrl;
    std::wstring appHallUrl;
    std::wstring appUserUrl;
    std::wstring appVersion;
    std::wstring appExchange;
    std::wstring update_url;
    std::wstring update_data;
    std::wstring download_url;
    // The update package's size in bytes and SHA-256 digest (hex), when the
    // greeting gives them; empty otherwise.
    std::wstring update_size;
    std::wstring update_sha256;
    int bigHornPrice = 0;
    int smallHornPrice = 0;
    int propVersion = 0;
    int sealVersion = 0;
    int levelVersion = 0;
    int flowerVersion = 0;
    int limitsVersion = 0;
    int emotionVersion = 0;
    int joinroomVersion = 0;
    int updateWinVersion = 0;
};

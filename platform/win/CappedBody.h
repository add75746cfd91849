// A transfer's body gathered in memory up to a limit, for libcurl's write
// callback: a peer that streams without end cannot make us buffer it all.
#pragma once

#include <cstddef>
#include <string>

namespace win {

struct CappedBody {
    std::string* body;
    size_t limit;
    bool overflow = false;  // set when the limit ended the transfer
};

// The write callback (CURLOPT_WRITEFUNCTION) with a CappedBody as its data:
// appends what arrived, or takes nothing (which ends the transfer) when it
// would pass the limit or cannot be stored; what came before stays.
size_t AppendCappedBody(char* bytes, size_t size, size_t count, void* cappedBody);

}  // namespace win

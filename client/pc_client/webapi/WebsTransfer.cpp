#include "webapi/WebsTransfer.h"

#include "platform/win/CappedBody.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace webs {
namespace {

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

std::string PostJson(const std::string& url, const std::string& body, const TransferLimits& limits) {
    initialiseOnce();
    std::string reply;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return reply;
    std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Connection:keep-alive"));
    if (!headers) return reply;
    if (!curl_slist_append(headers.get(), "Content-Type:application/json;charset=UTF-8")) return reply;

    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_HEADER, 0L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.whole.count()));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // The peer of an https address proves who it is: the replies set the
    // user's balances and the room he connects to.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Nor may a redirect take the request off https.
    if (IsHttps(url)) curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, win::AppendCappedBody);
    win::CappedBody sink{&reply, limits.maxReplyBytes};
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    // A failed or timed-out transfer goes on with whatever arrived: the reply
    // parser refuses what is incomplete.
    curl_easy_perform(e);
    if (sink.overflow) reply.clear();
    return reply;
}

bool IsHttps(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace webs

/*
 * Checks a CDN publish callback by recomputing the push signature. The url-encoded body is split
 * into fields, dropping keys given twice. The name, time and secret are checked for shape. The
 * secret is then compared with the HMAC-SHA-256 that CdnPushSignature makes of the name followed
 * by the time.
 */
#include "CdnPublishCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace webservice {

namespace {

// The digit's value, or -1 for a character that is not a hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string urlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // '+' decodes to a space, and '%' decodes only when two hex digits follow: "a%2Fb" gives
        // "a/b", while "50%" and "%zz" are kept as written.
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A key given twice counts as missing: the check must not pick one.
std::map<std::string, std::string> parseForm(const std::string& form) {
    std::map<std::string, std::string> fields;
    std::map<std::string, int> seen;
    size_t start = 0;
    // Running until start passes the end takes the last segment, even an empty one after a final
    // '&'. Segments without '=' are skipped, so an empty form yields no fields.
    while (start <= form.size()) {
        size_t end = form.find('&', start);
        if (end == std::string::npos) end = form.size();
        const std::string pair = form.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string key = urlDecode(pair.substr(0, equals));
            fields[key] = urlDecode(pair.substr(equals + 1));
            ++seen[key];
        }
        start = end + 1;
    }
    for (const auto& [key, count] : seen) {
        if (count > 1) fields.erase(key);
    }
    return fields;
}

bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

bool CdnPublishAllowed(const std::string& form, const std::string& appKey) {
    std::map<std::string, std::string> fields = parseForm(form);
    const std::string& name = fields["name"];
    const std::string& time = fields["hwTime"];
    const std::string& secret = fields["hwSecret"];
    // A missing or duplicated field reads as empty here, since operator[] supplies an empty
    // string. The secret must be exactly 64 characters, the length of the hex SHA-256 digest, so
    // the comparison below stays within both strings.
    if (name.empty() || time.size() != 10 || !allDigits(time) || secret.size() != 64) return false;
    const std::string expected = CdnPushSignature(appKey, name, time);
    // CRYPTO_memcmp takes the same time wherever the bytes differ. It compares byte for byte, so a
    // secret written in uppercase hex is refused.
    return CRYPTO_memcmp(expected.data(), secret.data(), expected.size()) == 0;
}

std::string CdnPushSignature(const std::string& appKey, const std::string& streamName, const std::string& signingTime) {
    const std::string message = streamName + signingTime;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), appKey.data(), static_cast<int>(appKey.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Each digest byte becomes two lowercase hex digits, high nibble first: 0xA3 gives "a3", so
    // the 32-byte digest becomes 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace webservice

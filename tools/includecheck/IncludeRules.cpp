/*
 * Decides which module a path belongs to and whether one module may include another. moduleOfFile
 * maps a source path by its top folders, and moduleOfInclude maps an include path, reading client
 * forms such as "core/X.h" by their first folder. mayInclude then applies the order: the same
 * module and platform always pass, crypto passes from anything but platform, the listed shared
 * headers pass, the updater gets files and xml, and otherwise only a strictly lower rank in
 * clientRanks passes.
 */
#include "tools/includecheck/IncludeRules.h"

#include <array>
#include <map>
#include <set>
#include <string_view>

namespace includecheck {
namespace {

// The client's modules, lowest first; modules of one rank may not include
// each other.
const std::map<std::string, int>& clientRanks() {
    // "main", rank 12 and the top, is the module moduleOfFile gives to files directly in
    // client/pc_client.
    static const std::map<std::string, int> ranks = {
        {"files", 1},    {"xml", 2},      {"model", 3},    {"config", 4},   {"core", 5},
        {"channels", 6}, {"webapi", 7},   {"facade", 8},   {"controls", 9}, {"chat", 10},
        {"av", 10},      {"dialogs", 10}, {"account", 10}, {"frame", 11},   {"main", 12},
    };
    return ranks;
}

// Headers of the client that another program shares by design.
const std::set<std::pair<std::string, std::string>>& sharedHeaders() {
    // Entries pair the including module with the path from the source root. The same header
    // included from any other module is still judged by rank.
    static const std::set<std::pair<std::string, std::string>> shared = {
        // The updater reads its enciphered skin as the client does.
        {"pc_update", "client/pc_client/controls/EncipheredSkinReader.h"},
        // The hall hosts the gift engine through its exported interface.
        {"frame", "anim_engine/pageant/Pageant.h"},
    };
    return shared;
}

// substr clamps to the text's length, so a prefix longer than the text compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string firstComponent(std::string_view path) {
    const auto slash = path.find('/');
    // A path with no slash has no first folder and yields "", which callers take as no module.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// The include written as from the source root ("core/X.h" is the client's).
std::string rootedInclude(const std::string& includePath) {
    // For example "controls/X.h" becomes "client/pc_client/controls/X.h", so it can match a
    // sharedHeaders entry. "platform/..." is left as it is.
    if (clientRanks().count(firstComponent(includePath)) != 0) {
        return "client/pc_client/" + includePath;
    }
    return includePath;
}

}  // namespace

std::string moduleOfFile(const std::string& relativePath) {
    // Each of these folders is one module, whatever lies under it.
    for (const char* whole : {"platform", "crypto", "anim_engine"}) {
        if (startsWith(relativePath, std::string(whole) + "/")) {
            return whole;
        }
    }
    if (startsWith(relativePath, "client/pc_update/")) {
        return "pc_update";
    }
    if (startsWith(relativePath, "client/pc_player/")) {
        return "pc_player";
    }
    if (startsWith(relativePath, "client/pc_client/")) {
        const std::string rest = relativePath.substr(std::string("client/pc_client/").size());
        const std::string folder = firstComponent(rest);
        // A file directly in client/pc_client, such as main.cpp, has no subfolder and counts as
        // "main". A file in chat/tests counts as chat.
        return folder.empty() ? "main" : folder;
    }
    return {};
}

std::string moduleOfInclude(const std::string& includePath) {
    const std::string first = firstComponent(includePath);
    if (first.empty()) {
        return {};
    }
    if (first == "client") {
        // A rooted include is judged as the file it names would be, so
        // "client/pc_client/controls/ClientKit.h" is controls.
        return moduleOfFile(includePath);
    }
    if (first == "platform" || first == "crypto" || first == "anim_engine" || clientRanks().count(first) != 0) {
        return first;
    }
    return {};
}

bool mayInclude(const std::string& from, const std::string& to, const std::string& includePath) {
    // The order of these tests matters. Platform is open to every module, but a platform file
    // including anything else is refused before the crypto rule, so platform may not include
    // crypto.
    if (from == to || to == "platform") {
        return true;
    }
    if (from == "platform") {
        return false;
    }
    if (to == "crypto") {
        return true;
    }
    if (sharedHeaders().count({from, rootedInclude(includePath)}) != 0) {
        return true;
    }
    // The updater reaches only files and xml beyond platform, crypto and its shared header, so
    // pc_update including config is refused.
    if (from == "pc_update") {
        return to == "files" || to == "xml";
    }
    const auto& ranks = clientRanks();
    const auto fromRank = ranks.find(from);
    const auto toRank = ranks.find(to);
    // Modules without a rank, such as pc_player or anim_engine, get nothing of the client here; a
    // shared header is their only way in.
    if (fromRank == ranks.end() || toRank == ranks.end()) {
        return false;
    }
    // For example, frame (11) including controls (9) passes, and controls (9) including chat (10)
    // fails.
    return toRank->second < fromRank->second;
}

}  // namespace includecheck

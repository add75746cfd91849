// The saved quick messages and broadcast phrases: enciphered files that are
// rewritten whole after every change and read back into the lists. A list
// changes only once its file has been written.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/ConfigXml.h"
#include "config/NextPhraseId.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <utility>
#include <vector>

// Appends to m_messages without clearing it; writeMessages clears the list before calling this,
// and ids are taken as they stand.
void CAppConfig::loadMessagesXml() {
    CXmlDocument doc;
    if (!readEnciphered(m_host.getRoute().getMessagesXmlPath(), doc)) {
        return;
    }
    doc.intoElem();
    while (doc.findElem(L"Messages")) {
        auto message = std::make_unique<_tagCommonMessages>();
        message->id = TextToInt(doc.getAttrib(L"id"));
        message->text = doc.getAttrib(L"data");
        m_messages.push_back(std::move(message));
    }
}

// Writes the list, each record with its own id or, when renumbering, with its
// position; on success the list becomes what the file now holds.
bool CAppConfig::writeMessages(bool renumber) {
    CXmlDocument doc;
    StartConfigDocument(doc);
    // Renumbering gives ids from 0 in list order: messages with ids 0, 2 and 5 are written as 0, 1
    // and 2.
    int position = 0;
    for (const auto& message : m_messages) {
        doc.addElem(L"Messages");
        doc.setAttribInt(L"id", renumber ? position : message->id);
        doc.setAttrib(L"data", message->text);
        ++position;
    }
    if (!writeEnciphered(m_host.getRoute().getMessagesXmlPath(), doc)) {
        return false;
    }
    // The list is rebuilt from the file just written, so its ids match what is stored; a failed
    // write returns before this and leaves the list intact.
    clearMessages();
    loadMessagesXml();
    return true;
}

void CAppConfig::saveMessages() { writeMessages(false); }

// Every message with this id gets the new text, and its old text is kept; the pointers stay valid
// on failure because writeMessages returns before clearing the list.
void CAppConfig::updateMessage(int id, const std::wstring& text) {
    std::vector<std::pair<_tagCommonMessages*, std::wstring>> previous;
    for (const auto& message : m_messages) {
        if (message->id == id) {
            previous.emplace_back(message.get(), std::exchange(message->text, text));
        }
    }
    if (!writeMessages(false)) {
        for (auto& [message, oldText] : previous) {
            message->text = std::move(oldText);
        }
    }
}

// Only the first message with the id is removed, and its position is recorded so a failed write
// can put it back in the same place; with no match the file is still rewritten and renumbered.
void CAppConfig::removeMessage(int id) {
    const auto found =
        std::find_if(m_messages.begin(), m_messages.end(), [id](const auto& message) { return message->id == id; });
    std::unique_ptr<_tagCommonMessages> removed;
    const std::ptrdiff_t position = found - m_messages.begin();
    if (found != m_messages.end()) {
        removed = std::move(*found);
        m_messages.erase(found);
    }
    if (!writeMessages(true) && removed) {
        m_messages.insert(m_messages.begin() + position, std::move(removed));
    }
}

// Like loadMessagesXml, this appends; each id is checked only against the broadcasts already
// loaded.
void CAppConfig::loadBroadXml() {
    CXmlDocument doc;
    if (!readEnciphered(m_host.getRoute().getBroadXmlPath(), doc)) {
        return;
    }
    doc.intoElem();
    while (doc.findElem(L"Broad")) {
        auto broad = std::make_unique<_tagCommonBroad>();
        broad->id = TextToInt(doc.getAttrib(L"id"));
        broad->title = doc.getAttrib(L"title");
        broad->content = doc.getAttrib(L"content");
        // The editors tell broadcasts apart by id: a damaged file's negative
        // or repeated id becomes a new one.
        const bool taken =
            std::any_of(m_broads.begin(), m_broads.end(), [&](const auto& other) { return other->id == broad->id; });
        // For ids 3, 3 and -1, the second and third get ids from NextPhraseId over the list built
        // so far.
        if (broad->id < 0 || taken) {
            broad->id = NextPhraseId(m_broads);
        }
        m_broads.push_back(std::move(broad));
    }
}

// Same write-then-reload rule as writeMessages, for title and content.
bool CAppConfig::writeBroads(bool renumber) {
    CXmlDocument doc;
    StartConfigDocument(doc);
    int position = 0;
    for (const auto& broad : m_broads) {
        doc.addElem(L"Broad");
        doc.setAttribInt(L"id", renumber ? position : broad->id);
        doc.setAttrib(L"title", broad->title);
        doc.setAttrib(L"content", broad->content);
        ++position;
    }
    if (!writeEnciphered(m_host.getRoute().getBroadXmlPath(), doc)) {
        return false;
    }
    clearBroads();
    loadBroadXml();
    return true;
}

// Both texts of each matching broadcast are swapped in and restored together if the write fails.
void CAppConfig::updateBroad(const std::wstring& title, const std::wstring& content, int id) {
    struct OldTexts {
        _tagCommonBroad* broad;
        std::wstring title;
        std::wstring content;
    };
    std::vector<OldTexts> previous;
    for (const auto& broad : m_broads) {
        if (broad->id == id) {
            previous.push_back(
                {broad.get(), std::exchange(broad->title, title), std::exchange(broad->content, content)});
        }
    }
    if (!writeBroads(false)) {
        for (OldTexts& old : previous) {
            old.broad->title = std::move(old.title);
            old.broad->content = std::move(old.content);
        }
    }
}

// Removes the first match and reinserts it at its old position if the write fails.
void CAppConfig::removeBroad(int id) {
    const auto found =
        std::find_if(m_broads.begin(), m_broads.end(), [id](const auto& broad) { return broad->id == id; });
    std::unique_ptr<_tagCommonBroad> removed;
    const std::ptrdiff_t position = found - m_broads.begin();
    if (found != m_broads.end()) {
        removed = std::move(*found);
        m_broads.erase(found);
    }
    if (!writeBroads(true) && removed) {
        m_broads.insert(m_broads.begin() + position, std::move(removed));
    }
}

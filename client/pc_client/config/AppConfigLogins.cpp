// The saved logins, config/User.xml: an enciphered file rewritten whole from
// the list after every change that the callers save. It holds the kept
// passwords, and the cipher's key ships with every client, so only its
// owner may read it.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/ConfigXml.h"
#include "config/LoginUserList.h"
#include "xml/XmlDocument.h"

void CAppConfig::loadUserXml() {
    CXmlDocument doc;
    if (!readEnciphered(m_host.getRoute().getUserXmlPath(), doc)) {
        return;
    }
    doc.intoElem();
    CLoginUserList& users = m_host.getLoginUsers();
    while (doc.findElem(L"User")) {
        auto item = std::make_unique<_tagLoginUserItems>();
        item->userid = TextToInt(doc.getAttrib(L"userid"));
        item->headid = TextToInt(doc.getAttrib(L"headid"));
        item->userattr = TextToInt(doc.getAttrib(L"userattr"));
        item->username = doc.getAttrib(L"username");
        item->userlevel = TextToInt(doc.getAttrib(L"userlevel"));
        item->userpasswd = doc.getAttrib(L"userpasswd");
        item->loginmodel = TextToInt(doc.getAttrib(L"loginmodel"));
        users.append(std::move(item));
    }
}

void CAppConfig::writeLoginUsers() {
    CXmlDocument doc;
    StartConfigDocument(doc);
    for (const _tagLoginUserItems* item : m_host.getLoginUsers().copyTo()) {
        doc.addElem(L"User");
        doc.setAttribInt(L"userid", item->userid);
        doc.setAttribInt(L"headid", item->headid);
        doc.setAttribInt(L"userattr", item->userattr);
        doc.setAttrib(L"username", item->username);
        doc.setAttribInt(L"userlevel", item->userlevel);
        doc.setAttribInt(L"loginmodel", item->loginmodel);
        // A password is stored only for a user who chose to keep it.
        doc.setAttrib(L"userpasswd", item->loginmodel == 1 ? item->userpasswd : std::wstring());
    }
    writeEnciphered(m_host.getRoute().getUserXmlPath(), doc, FileAccess::OwnerOnly);
}

void CAppConfig::addLoginUser(const std::shared_ptr<CUserObj>& user, bool keepPassword) {
    m_host.getLoginUsers().addUser(user, keepPassword);
    writeLoginUsers();
}

void CAppConfig::saveUserXml() { writeLoginUsers(); }

// The update description config/lastver.xml: the installed client version,
// and what the updater needs, written just before it is started. The updater
// reads the six elements forward only, so their order is part of the format;
// the package's size and digest, when known, follow them, and last a mark
// that the update is not installed yet. The updater drops the mark once the
// new files are in place, or writes version 0 when it gives up; a mark left
// behind (the updater was killed or crashed) means the announced version was
// never installed, so the client offers the update again.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "files/UpdateDescription.h"
#include "config/ConfigXml.h"
#include "config/ConnectLoginServiceResp.h"
#include "xml/XmlDocument.h"

void CAppConfig::loadLastver() {
    CXmlDocument doc;
    if (doc.load(m_host.getRoute().getLastverXmlPath()) && doc.findElem(L"config") && doc.intoElem() &&
        doc.findElem(L"version")) {
        const int version = TextToInt(doc.getData());
        setClientVersion(doc.findElem(kLastverPending) ? 0 : version);
    }
}

void CAppConfig::saveLastver(const _tagConnectLoginServiceResp& greeting) {
    CXmlDocument doc;
    StartConfigDocument(doc, L"config");
    doc.addElem(L"ClientName", m_host.getExeFileName());
    doc.addElem(L"TitleName", L"在线升级");
    doc.addElem(L"UpdateUrl", greeting.update_url);
    doc.addElem(L"UpdateHint", greeting.update_data);
    doc.addElem(L"DownloadUrl", greeting.download_url);
    doc.addElem(L"version", std::to_wstring(greeting.updateWinVersion));
    if (!greeting.update_size.empty()) doc.addElem(L"PackageSize", greeting.update_size);
    if (!greeting.update_sha256.empty()) doc.addElem(L"PackageSha256", greeting.update_sha256);
    doc.addElem(kLastverPending, L"1");
    doc.save(m_host.getRoute().getLastverXmlPath());
}

/*
 * Loads and rewrites the update description under the installation root, and starts the update
 * worker. readConfig fills the string members from the XML file. resetVersion and markInstalled
 * both rebuild the whole file from those members through writeDescription and differ only in the
 * version they write, so the rewrite keeps the client's values only after readConfig has filled
 * them. start hands run to a detached thread, which calls RunUpdate with this object.
 */
#include "AppControl.h"

#include "UpdateWorker.h"

#include "xml/XmlDocument.h"
#include "platform/win/TextCodec.h"

#include <filesystem>
#include <thread>

std::wstring CAppControl::getConfigPath() const { return m_installRoot + L"config/lastver.xml"; }

bool CAppControl::readConfig() {
    std::error_code error;
    const std::filesystem::path path = win::WideToUtf8(getConfigPath());
    // The size is checked before parsing, so a file over kLargestDescription (1 MiB) is never
    // loaded; a failed check sets error and is refused as well.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > kLargestDescription || error)
        return false;
    CXmlDocument doc;
    if (!doc.load(getConfigPath()) || !doc.findElem(L"config")) return false;
    doc.intoElem();
    const std::pair<const wchar_t*, std::wstring*> children[] = {
        {L"ClientName", &m_clientName},   {L"TitleName", &m_titleName},        {L"UpdateUrl", &m_updateUrl},
        {L"UpdateHint", &m_updateHint},   {L"DownloadUrl", &m_downloadUrl},    {L"version", &m_version},
        {L"PackageSize", &m_packageSize}, {L"PackageSha256", &m_packageSha256}};
    for (const auto& [name, value] : children)
        if (doc.findElem(name)) *value = doc.getData();
    return true;
}

bool CAppControl::resetVersion() const { return writeDescription(L"0"); }

bool CAppControl::markInstalled() {
    m_installed = true;
    return writeDescription(m_version);
}

bool CAppControl::writeDescription(const std::wstring& version) const {
    CXmlDocument doc;
    // The declaration comes first, then the config root, then each child in the order readConfig
    // searches for them, so a rewritten file reads back whole.
    doc.setDoc(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    doc.addElem(L"config");
    doc.intoElem();
    doc.addElem(L"ClientName", m_clientName);
    doc.addElem(L"TitleName", m_titleName);
    doc.addElem(L"UpdateUrl", m_updateUrl);
    doc.addElem(L"UpdateHint", m_updateHint);
    doc.addElem(L"DownloadUrl", m_downloadUrl);
    doc.addElem(L"version", version);
    // The package fields are written only when present, so a description that had none still has
    // none.
    if (!m_packageSize.empty()) doc.addElem(L"PackageSize", m_packageSize);
    if (!m_packageSha256.empty()) doc.addElem(L"PackageSha256", m_packageSha256);
    return doc.save(getConfigPath());
}

bool CAppControl::start() {
    // The thread captures this and is never joined, so the object must outlive the worker; start
    // returns true without waiting for anything.
    std::thread([this] { run(); }).detach();
    return true;
}

void CAppControl::run() { RunUpdate(*this); }

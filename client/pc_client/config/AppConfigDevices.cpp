// The enciphered one-element settings: the chosen camera, microphone and
// speaker, the automatic reply and the capture and playback volumes.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/ConfigXml.h"
#include "xml/XmlDocument.h"

// Speaker, and any value the switch does not list, falls through to the speaker path, so a path is
// always returned.
std::wstring CAppConfig::devicePath(Device device) const {
    const CAppRoute& route = m_host.getRoute();
    switch (device) {
        case Device::Video:
            return route.getVideoDeviceXmlPath();
        case Device::Audio:
            return route.getAudioDeviceXmlPath();
        case Device::Speaker:
            break;
    }
    return route.getSpeakerDeviceXmlPath();
}

// Returns an empty string when the file cannot be read or holds no "config" element; name chooses
// the "name" attribute, otherwise "id".
std::wstring CAppConfig::loadDevice(Device device, bool name) {
    CXmlDocument doc;
    if (!readEnciphered(devicePath(device), doc) || !doc.intoElem() || !doc.findElem(L"config")) {
        return {};
    }
    return doc.getAttrib(name ? L"name" : L"id");
}

// Writes a single "config" element holding both id and name; the write result is discarded, so a
// failed save goes unnoticed.
void CAppConfig::saveDevice(Device device, const std::wstring& name, const std::wstring& id) {
    CXmlDocument doc;
    StartConfigDocument(doc);
    doc.addElem(L"config");
    doc.setAttrib(L"id", id);
    doc.setAttrib(L"name", name);
    writeEnciphered(devicePath(device), doc);
}

std::wstring CAppConfig::loadVideoDevice(bool name) { return loadDevice(Device::Video, name); }
std::wstring CAppConfig::loadAudioDevice(bool name) { return loadDevice(Device::Audio, name); }
std::wstring CAppConfig::loadSpeakerDevice(bool name) { return loadDevice(Device::Speaker, name); }

void CAppConfig::saveVideoDevice(const std::wstring& name, const std::wstring& id) {
    saveDevice(Device::Video, name, id);
}

void CAppConfig::saveAudioDevice(const std::wstring& name, const std::wstring& id) {
    saveDevice(Device::Audio, name, id);
}

void CAppConfig::saveSpeakerDevice(const std::wstring& name, const std::wstring& id) {
    saveDevice(Device::Speaker, name, id);
}

// The reply text is kept in the "name" attribute of the single "config" element.
std::wstring CAppConfig::loadAutoReply() {
    CXmlDocument doc;
    if (!readEnciphered(m_host.getRoute().getAutoReplyXmlPath(), doc) || !doc.intoElem() || !doc.findElem(L"config")) {
        return {};
    }
    return doc.getAttrib(L"name");
}

void CAppConfig::saveAutoReply(const std::wstring& text) {
    CXmlDocument doc;
    StartConfigDocument(doc);
    doc.addElem(L"config");
    doc.setAttrib(L"name", text);
    writeEnciphered(m_host.getRoute().getAutoReplyXmlPath(), doc);
}

// When the file cannot be read, the last value held in m_inputVolume is returned instead, so that
// member also serves as the fallback.
int CAppConfig::loadInputVolume() {
    CXmlDocument doc;
    if (readEnciphered(m_host.getRoute().getAudioControlXmlPath(), doc) && doc.intoElem() && doc.findElem(L"config")) {
        m_inputVolume = TextToInt(doc.getAttrib(L"inputsize"));
    }
    return m_inputVolume;
}

int CAppConfig::loadOutputVolume() {
    CXmlDocument doc;
    if (readEnciphered(m_host.getRoute().getAudioControlXmlPath(), doc) && doc.intoElem() && doc.findElem(L"config")) {
        m_outputVolume = TextToInt(doc.getAttrib(L"outputsize"));
    }
    return m_outputVolume;
}

// Both volumes share one file, so each save rewrites both from memory; saveInputVolume(40) with an
// output of 70 writes inputsize=40 and outputsize=70.
void CAppConfig::saveVolumes() {
    CXmlDocument doc;
    StartConfigDocument(doc);
    doc.addElem(L"config");
    doc.setAttribInt(L"inputsize", m_inputVolume);
    doc.setAttribInt(L"outputsize", m_outputVolume);
    writeEnciphered(m_host.getRoute().getAudioControlXmlPath(), doc);
}

// The member is set before saving because saveVolumes writes from the members.
void CAppConfig::saveInputVolume(int volume) {
    m_inputVolume = volume;
    saveVolumes();
}

void CAppConfig::saveOutputVolume(int volume) {
    m_outputVolume = volume;
    saveVolumes();
}

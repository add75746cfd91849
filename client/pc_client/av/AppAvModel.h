// The client's one adapter over the audio/video engine: it sets the engine
// up once, offers devices, preview, CDN publishing, playing, volumes, mutes,
// rooms and a media player, and hands raw frames and spectra to the four
// sinks. Stream and room IDs are the decimal texts of the integer IDs.
//
// Operations run on the UI thread and return the engine's code (0 on
// success); without an engine they fail with ZEGO_ERROR_NO_ENGINE and touch
// nothing, and a result function still runs later on the UI thread with that
// code.
#pragma once

#include "av/AvDataCallbacks.h"
#include "av/CdnPushAddress.h"
#include "platform/rtc/ZegoExpress.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct _tagDeviceInfo {
    std::string deviceId;
    std::string deviceName;
};

class CAppAvModel : public IZegoEventHandler, public IZegoCustomVideoRenderHandler {
public:
    // `signingTime`: the ten digits CDN push addresses are signed with.
    explicit CAppAvModel(std::string signingTime = DefaultCdnSigningTime());
    ~CAppAvModel() override;

    // App ID (decimal, 1 to 4294967295), signing key, app sign, push address
    // prefix, play address. A bad app ID or a refused profile leaves no engine.
    int initEngine(const std::string& appId, const std::string& appKey, const std::string& appSign,
                   const std::string& pushUrl, const std::string& playUrl);
    // Stops the engine and its frame thread; nothing without an engine.
    void uninitEngine();
    bool hasEngine() const { return m_engine != nullptr; }

    void onCapturedAudioSpectrumUpdate(const std::vector<float>& spectrum) override;
    void onRemoteAudioSpectrumUpdate(const std::unordered_map<std::string, std::vector<float>>& spectra) override;

    virtual std::vector<_tagDeviceInfo> getVideoDeviceList();
    virtual std::string getDefaultVideoDeviceId();
    // `type`: 0 input, 1 output.
    virtual std::vector<_tagDeviceInfo> getAudioDeviceList(int type);
    virtual std::string getDefaultAudioDeviceId(int type);
    virtual int setVideoSource(int source, unsigned int index);
    virtual int setAudioSource(int source);
    virtual int useVideoDevice(const std::string& deviceId);
    virtual int useAudioDevice(int type, const std::string& deviceId);
    virtual int enableCamera(bool enable);
    virtual int enableAudioCaptureDevice(bool enable);
    virtual int startPreview();
    virtual int stopPreview();
    virtual int startPublishToCdn(int userId);
    virtual int stopPublishingStream();
    virtual int setCaptureVolume(int volume);
    virtual int muteMicrophone(bool mute);
    virtual int muteSpeaker(bool mute);
    virtual int enableAEC(bool enable);
    virtual int enableAGC(bool enable);
    virtual int enableANS(bool enable);
    virtual int startPlayingStream(int userId);
    virtual int stopPlayingStream(int userId);
    virtual int setPlayVolume(int userId, int volume);
    virtual int setAllPlayStreamVolume(int volume);
    virtual int muteAllPlayStreamAudio(bool mute);
    virtual int mutePlayStreamAudio(int userId, bool mute);
    virtual int muteAllPlayStreamVideo(bool mute);
    virtual int mutePlayStreamVideo(int userId, bool mute);
    virtual int mutePublishStreamAudio(bool mute);
    virtual int mutePublishStreamVideo(bool mute);
    virtual int setPlayStreamBufferIntervalRange(int userId, unsigned int minMs, unsigned int maxMs);
    virtual int takePlayStreamSnapshot(int userId, zego_snapshot_callback result);
    virtual int loginRoom(int roomId, const zego_user& user, const zego_room_config& settings,
                          zego_room_result_callback result);
    virtual int logoutRoom(int roomId, zego_room_result_callback result);
    virtual int setPlayerCanvas(const zego_canvas* canvas);
    virtual int loadResource(const std::string& path, zego_media_player_load_callback result);
    // Once a setter has returned, no call on the previous video sink runs or
    // starts.
    virtual void setLocalVideoCallback(IVideoDataCallback* sink);
    virtual void setRemoteVideoCallback(IVideoDataCallback* sink);
    virtual void setCapturedSpectrumCallback(IAudioDataCallback* sink);
    virtual void setRemoteSpectrumCallback(IAudioDataCallback* sink);

    void onCapturedVideoFrameRawData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                                     zego_video_flip_mode flipMode, zego_publish_channel channel) override;
    void onRemoteVideoFrameRawData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                                   const std::string& streamId) override;

private:
    std::string m_signingTime;
    std::string m_appKey;
    std::string m_pushUrl;
    std::string m_playUrl;
    zego_media_player* m_mediaPlayer = nullptr;
    // The video sinks are read on the frame thread under this lock.
    std::mutex m_videoSinkMutex;
    IVideoDataCallback* m_localVideoSink = nullptr;
    IVideoDataCallback* m_remoteVideoSink = nullptr;
    IAudioDataCallback* m_capturedSpectrumSink = nullptr;
    IAudioDataCallback* m_remoteSpectrumSink = nullptr;
    zego_engine* m_engine = nullptr;
};

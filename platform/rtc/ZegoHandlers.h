// The receivers an engine user implements: events (on the UI thread), raw
// frames for custom rendering and the media player's pictures (on the
// engine's frame thread). Every operation does nothing unless overridden.
#pragma once

#include "platform/rtc/ZegoTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

class IZegoEventHandler {
public:
    virtual ~IZegoEventHandler() = default;

    virtual void onRoomStateUpdate(const std::string& /*roomId*/, zego_room_state /*state*/, int /*errorCode*/,
                                   const std::string& /*extendedData*/) {}
    virtual void onRoomStreamUpdate(const std::string& /*roomId*/, zego_stream_update_type /*updateType*/,
                                    const std::vector<std::string>& /*streamIds*/) {}
    virtual void onPublisherStateUpdate(const std::string& /*streamId*/, zego_publisher_state /*state*/,
                                        int /*errorCode*/) {}
    virtual void onPlayerStateUpdate(const std::string& /*streamId*/, zego_player_state /*state*/, int /*errorCode*/) {}
    // 64 values for the local capture.
    virtual void onCapturedAudioSpectrumUpdate(const std::vector<float>& /*spectrum*/) {}
    // 64 values for each played stream, by stream ID.
    virtual void onRemoteAudioSpectrumUpdate(const std::unordered_map<std::string, std::vector<float>>& /*spectra*/) {}
};

class IZegoCustomVideoRenderHandler {
public:
    virtual ~IZegoCustomVideoRenderHandler() = default;

    // Planes (plane 0 holds the pixels), their byte lengths and the frame's
    // shape; the data is valid during the call only.
    virtual void onCapturedVideoFrameRawData(unsigned char** /*data*/, unsigned int* /*dataLength*/,
                                             zego_video_frame_param /*param*/, zego_video_flip_mode /*flipMode*/,
                                             zego_publish_channel /*channel*/) {}
    virtual void onRemoteVideoFrameRawData(unsigned char** /*data*/, unsigned int* /*dataLength*/,
                                           zego_video_frame_param /*param*/, const std::string& /*streamId*/) {}
    virtual void onRemoteVideoFrameEncodedData(const unsigned char* /*data*/, unsigned int /*dataLength*/,
                                               const std::string& /*streamId*/) {}
};

// What a media player's canvas shows its pictures on: the canvas's `view`
// points to one. Each picture is 32-bit BGRX in plane 0, valid during the
// call only.
class IZegoMediaPlayerView {
public:
    virtual ~IZegoMediaPlayerView() = default;

    virtual void onPlayerVideoFrameRawData(unsigned char** /*data*/, unsigned int* /*dataLength*/,
                                           zego_video_frame_param /*param*/) {}
};

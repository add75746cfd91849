// The receivers of decoded video frames and audio spectra.
#pragma once

#include "platform/rtc/ZegoTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

// Called on the engine's frame thread, with the model's sink lock held: a
// receiver keeps its work small, never waits on the UI thread and never sets
// a sink from inside a call. The planes are valid during the call only;
// plane 0 holds 32-bit pixels (B, G, R, unused).
class IVideoDataCallback {
public:
    virtual void onCapturedVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param) = 0;
    virtual void onRemoteVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                                   int userId) = 0;

protected:
    ~IVideoDataCallback() = default;
};

// Called on the UI thread, once each spectrum monitor interval.
class IAudioDataCallback {
public:
    virtual void onCapturedAudioData(const std::vector<float>& spectrum) = 0;
    // Stream IDs (the decimal texts of user IDs) to their spectra.
    virtual void onRemoteAudioData(const std::unordered_map<std::string, std::vector<float>>& spectra) = 0;

protected:
    ~IAudioDataCallback() = default;
};

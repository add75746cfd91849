// Controls of the engine stand-in for tests: the device lists, the call
// log, a manual clock, and streams that are missing or end.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/ZegoTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rtc::testing {

// Device lists and default IDs (the default must be one of the list's IDs).
void setVideoDevices(const std::vector<zego_device_info>& devices, const std::string& defaultId);
void setAudioDevices(zego_audio_device_type type, const std::vector<zego_device_info>& devices,
                     const std::string& defaultId);
// `resetDevices` restores the test devices alone (the machine's own join
// again at the next init).
void resetDevices();
// Whether init adds the devices GStreamer finds (default yes).
void useSystemDevices(bool use);
// A camera whose frames come from a GStreamer launch line
// ("videotestsrc is-live=true").
void addCaptureDevice(const std::string& deviceId, const std::string& name, const std::string& description);
// A camera whose source element the caller makes (an appsrc fed by a test,
// say); `makeSource` runs on the engine's frame thread.
void addCaptureSource(const std::string& deviceId, const std::string& name, CaptureSourceMaker makeSource);
// A microphone whose sound comes from a GStreamer launch line
// ("audiotestsrc is-live=true freq=1000").
void addAudioCaptureDevice(const std::string& deviceId, const std::string& name, const std::string& description);
// A speaker whose sink element the caller makes (an appsink that a test
// reads, say); `makeSink` runs on the engine's frame thread.
void addAudioOutput(const std::string& deviceId, const std::string& name, CaptureSourceMaker makeSink);

// Every call and event with its arguments, one line each, while enabled.
// The CDN address is recorded by its length only.
void enableCallLog(bool enable);
std::vector<std::string> callLog();
void clearCallLog();

// With the manual clock (chosen before init) time moves only by
// `advanceClock`, which returns once every frame that fell due was handed to
// the render handler and every spectrum and event that fell due was
// delivered (on the calling thread, which must be the UI thread).
void useManualClock(bool manual);
void advanceClock(int64_t ms);
// Runs the events already posted to the UI thread.
void runPendingEvents();

// Shape of every played stream (default 320 x 240 at 15 frames a second).
void setPlayedStreamFormat(int width, int height, int fps);

// A missing stream fails when played (player error, no frames).
void setStreamMissing(const std::string& streamId, bool missing);
// Ends a played stream: its frames and spectra stop and a stream delete
// event follows.
void endStream(const std::string& streamId);

// What the engine holds now.
std::string currentRoom();
std::string publishingStream();
std::string cdnAddress();
// The echo probe whose sound the running publish cancels; empty: none.
std::string publishEchoProbe();
bool isPlaying(const std::string& streamId);
// How many sources the frame thread keeps pixels for.
size_t frameBuffersHeld();
int playVolume(const std::string& streamId);
int captureVolume();
std::string videoDevice();
std::string audioDevice(zego_audio_device_type type);

}  // namespace rtc::testing

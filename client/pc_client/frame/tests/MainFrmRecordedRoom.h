// The main frame over recorded user lists, video panes and chat, all three
// writing to the layers' journal; `Chat` is the recording chat renderer.
#pragma once

#include <memory>
#include <utility>

#include "frame/tests/MainFrmTestHost.h"

namespace mainfrmtest {

template <class Chat>
class MainFrmRecordedRoom : public MainFrmTest {
protected:
    void SetUp() override {
        MainFrmTest::SetUp();
        items = std::make_unique<roomtest::RecordingItems>(context, journal());
        video = std::make_unique<roomtest::RecordingVideo>(context, journal());
        chat = std::make_unique<Chat>(context, journal());
        // The recording parts take the places of those the layers made.
        layers->destroyItems(std::exchange(context.m_pItems, items.get()));
        layers->destroyVideo(std::exchange(context.m_pVideo, video.get()));
        layers->destroyChatMessage(std::exchange(context.m_pChatMessage, chat.get()));
    }
    void TearDown() override {
        context.m_pItems = nullptr;
        context.m_pVideo = nullptr;
        context.m_pChatMessage = nullptr;
        MainFrmTest::TearDown();
    }

    roomtest::Journal& journal() { return layers->journal; }

    std::unique_ptr<roomtest::RecordingItems> items;
    std::unique_ptr<roomtest::RecordingVideo> video;
    std::unique_ptr<Chat> chat;
};

}  // namespace mainfrmtest

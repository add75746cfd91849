// The engine's one window: it floats over the window it follows and plays
// gift packages into its scenes, one animation window per taken slot; the end
// of an animation removes its window and gives the slot back. Its image goes
// to a frame sink (the overlay on the UI thread) whenever it changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "anim_engine/HostWndEx.h"
#include "anim_engine/pageant/PlayPropMsg.h"
#include "anim_engine/pageant/SlotTable.h"
#include "platform/layered/FramePresenter.h"

namespace pageant {

inline constexpr unsigned WM_INITDIALOG = 0x0110;

class CMainDlg : public SHostWndEx {
public:
    // With no gift shown for this long, the packages are closed and their
    // memory goes back: a room's gifts are not kept in the hall.
    static constexpr std::uintptr_t kClosePackagesTimer = 0x7FFF0002;
    static constexpr unsigned kPackagesIdleMs = 5000;

    // Packages are played only from `propFolder`, opened with `password`.
    CMainDlg(std::wstring propFolder, std::wstring password);

    bool OnEvent(sui::EventArgs& evt) override;
    void setFrameSink(layered::FrameSink sink) { m_sink = std::move(sink); }
    // Runs on the engine thread once the window is gone.
    void setOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }

    const SlotTable& slots() const { return m_slots; }
    // The scene of a request class (0 small, 1 big, 2 top banner).
    sui::SWindow* sceneFor(int proptype) const;

protected:
    std::int64_t HandleMessage(win::Message& msg) override;
    void OnRendered() override;
    void OnMinimizedChanged() override;

private:
    void onInitDialog();
    void onBtnClose();
    void onSetPos(win::HWND follow);
    void onPlayProp(std::unique_ptr<_msg_play_prop> prop);
    // Windows made for the request; the package is withdrawn afterwards.
    int playProp(int slotId, const std::wstring& pos, const _msg_play_prop& prop);
    void onAnimStop(sui::EventArgs& evt);
    void onPackagesIdle();
    void postFrame();

    std::wstring m_propFolder;
    std::wstring m_password;
    sui::SWindow* m_sceneEx = nullptr;
    sui::SWindow* m_animScene = nullptr;
    sui::SWindow* m_animLower = nullptr;
    sui::SWindow* m_topScene = nullptr;
    bool m_initialised = false;
    bool m_closing = false;
    // Taken by close and by the end of an animation: an end that arrives
    // while the tree is torn down is ignored.
    std::recursive_mutex m_lock;
    SlotTable m_slots;
    std::map<int, int> m_windowsInSlot;
    layered::FrameSink m_sink;
    std::function<void()> m_onClosed;
};

}  // namespace pageant

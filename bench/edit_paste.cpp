// Pasting 5 MB of text into the chat input (a rich edit of 500 characters),
// into single-line edits (20 and 255 characters) and into a rich edit
// without a limit (the desktop's default, 32,767), with the paint that follows:
// the limits cut the text before any layout, so the goal is well under the
// 100 ms after which a user sees the window freeze.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/uikit/Clipboard.h"
#include "platform/uikit/KeyState.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"

namespace {

class PasteWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_PasteBench"; }
    std::wstring GetSkinFolder() override { return L""; }
    std::wstring GetSkinFile() override {
        return LR"(<Window size="400,200"><VerticalLayout>
  <RichEdit name="btn_rich_send" height="80" maxchar="500"/>
  <Edit name="edit_user_search" height="28" maxchar="20"/>
  <Edit name="edit_line" height="28"/>
  <RichEdit name="edit_signature" height="40"/>
</VerticalLayout></Window>)";
    }
};

void PasteInto(benchmark::State& state, const wchar_t* name) {
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    PasteWindow window;
    window.Create({}, L"paste");
    window.ShowWindow();
    ui::SetClipboardText(std::wstring(5 * 1024 * 1024, L'字'));
    ui::CControlUI* edit = window.GetPaintManager().FindControl(name);
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    for (auto _ : state) {
        edit->SetText(L"");
        edit->SetFocus();
        const ui::ModifierKeysScope control(ui::UIKEY_CONTROL);
        window.SendMessage(ui::WM_CHAR, 0x16, 0);
        benchmark::DoNotOptimize(surface->Render());
    }
    state.counters["kept"] = static_cast<double>(edit->GetText().size());
    window.Close();
}

void PasteIntoTheChatInput(benchmark::State& state) { PasteInto(state, L"btn_rich_send"); }
void PasteIntoTheRoomSearch(benchmark::State& state) { PasteInto(state, L"edit_user_search"); }
void PasteIntoASingleLineEdit(benchmark::State& state) { PasteInto(state, L"edit_line"); }
void PasteIntoARichEditWithoutALimit(benchmark::State& state) { PasteInto(state, L"edit_signature"); }

}  // namespace

BENCHMARK(PasteIntoTheChatInput)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoTheRoomSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoASingleLineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoARichEditWithoutALimit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

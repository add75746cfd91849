// The frame-list skin ("gsimglist"): the kit's strip skin, or a list of
// separate pictures one per frame (from "imglist" references or the numbered
// PNG files of an installed folder, "imgpath"), optionally cut by a mask.
// Folders are read relative to the installation's Bin folder and never
// outside the installation; at most kMaxFolderFrames frames are read.
#pragma once

#include <vector>

#include "platform/sui/SkinImgFrame.h"

namespace pageant {

class GSSkinImgList : public sui::SSkinImgFrame {
public:
    static constexpr int kMaxFolderFrames = 200;
    static constexpr size_t kMaxListFrames = 1024;

    const wchar_t* GetObjectClass() const override { return L"gsimglist"; }
    bool IsClass(const std::wstring& name) const override;
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;

    sui::CSize GetSkinSize() const override;
    int GetStates() const override;
    void Draw(cairo_t* cr, const sui::CRect& rc, int state, int alpha) override;

    size_t frameCount() const { return m_frames.size(); }
    const sui::ImagePtr& frame(size_t i) const { return m_frames[i]; }
    // The last frame drawn with the mask applied.
    const sui::ImagePtr& maskedFrame() const { return m_masked; }

private:
    void loadFolder(const std::wstring& path);

    int m_frameWidth = 0, m_frameHeight = 0;
    sui::ImagePtr m_mask;
    sui::ImagePtr m_masked;
    std::vector<sui::ImagePtr> m_frames;
    float m_offsetX = 0, m_offsetY = 0;
};

}  // namespace pageant

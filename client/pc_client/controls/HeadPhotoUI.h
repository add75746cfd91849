// A user's head photo drawn as an ellipse with smooth edges, stretched to
// the control.
#pragma once

#include "platform/uikit/ControlUI.h"

namespace ui {

class CHeadPhotoUI : public CControlUI {
public:
    ~CHeadPhotoUI() override;
    std::wstring GetClass() const override { return L"HeadPhotoUI"; }
    void* GetInterface(std::wstring_view name) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    // The photo as an ellipse in place of the background picture.
    void PaintBkImage(cairo_t* cr) override;

    // Loads the picture as the kit loads pictures; one that does not load
    // leaves the photo as it was.
    virtual void setImage(const std::wstring& name);
    // A 32-bit premultiplied ARGB copy of the picture, or null. Picture rows
    // run top-down, as the photo is drawn.
    virtual cairo_surface_t* createBitmap(cairo_surface_t* picture);

    bool hasPhoto() const { return m_photo != nullptr; }

private:
    cairo_surface_t* m_photo = nullptr;
};

}  // namespace ui

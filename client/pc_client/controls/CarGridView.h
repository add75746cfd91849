// What the car shop's and the garage's grids share: the layout holding the
// grid, built from the configuration's car list, not from records handed
// in; the car's picture and the buttons' pictures.
#pragma once

#include <string>

#include "controls/ItemView.h"

class CAppContext;

class CCarGridViewUI : public CItemViewUI {
public:
    // The class-wide text from the current list; then `done` (true).
    void buildLayout(const itemview::Continuation& done);
    // Replaces the rows of a loaded view from the current list; nothing
    // before the first load.
    void reloadItems(const itemview::Continuation& done);

protected:
    // `context` must outlive the view.
    CCarGridViewUI(ui::CPaintManagerUI& manager, CAppContext& context);
    virtual std::wstring rows() const = 0;
    virtual std::wstring& layout() const = 0;
    const std::wstring& classText() const override { return layout(); }

    // The car's picture in the car folder, as a control.
    std::wstring picture(int carId) const;
    // normalimage, hotimage and pushedimage of a car button.
    static std::wstring buttonImages();

    CAppContext& m_context;
};

// The rows of the room's user lists: 40 pixels high, built from
// "WndViewUser.xml", each showing one room user's head photo, nickname in
// the colour of his level, level badge, noble badge, siege title, room role
// and mic or chat state.
#pragma once

#include <map>
#include <string>

#include "controls/VListDataSource.h"
#include "platform/uikit/DialogBuilder.h"

class CAppContext;
class CUserObj;

class CStuDataConverter : public IVListDataConverter, public ui::IDialogBuilderCallback {
public:
    static constexpr int kRowHeight = 40;
    // Nickname colour of an invisible user; the colour of a level whose
    // colour text cannot be read.
    static constexpr ui::Color kInvisibleColor = 0xFF666666;
    static constexpr ui::Color kDefaultColor = 0xFF000000;

    CStuDataConverter();
    explicit CStuDataConverter(CAppContext& context);

    void getItemSize(int index, ui::Size& size) override;
    ui::CControlUI* createRow(int index, void* item) override;
    void fillRow(int index, void* item, ui::CControlUI* row) override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    // "#RRGGBB" or "RRGGBB" (or with alpha, "#AARRGGBB"): the colour, opaque
    // when no alpha is given; anything else gives the default colour.
    static ui::Color parseLevelColor(const std::wstring& text);

private:
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    // Each level picture is opened once for its size.
    PictureSize levelPictureSize(const std::wstring& file);
    void fillUser(ui::CControlUI* row, const CUserObj& user);
    void clearRow(ui::CControlUI* row);

    CAppContext& m_context;
    ui::CDialogBuilder m_builder;
    std::map<std::wstring, PictureSize> m_pictureSizes;
};

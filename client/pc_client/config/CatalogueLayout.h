// How catalogue records are stored in their XML files: each entry is one
// empty element whose attributes carry the record's fields, written in the
// layout's order. Numbers are decimal texts read like the settings files'
// (a missing or non-numeric attribute is 0); texts are stored as they stand.
#pragma once

#include "config/CatalogueItems.h"
#include "config/ConfigXml.h"
#include "xml/XmlDocument.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One column of a layout: the attribute's name plus two plain function pointers, one copying
// attribute text into a record field and one turning the field back into text. Captureless lambdas
// convert to these pointers, which lets whole layouts be constexpr arrays.
template <typename Record>
struct CatalogueAttribute {
    const wchar_t* name;
    void (*read)(Record& record, const std::wstring& value);
    std::wstring (*write)(const Record& record);
};

// Declared only for use inside decltype: it recovers the record type from a member pointer, so int
// _tagSealItems::* gives _tagSealItems. It is never called, so it needs no definition.
template <typename Record, typename Value>
Record RecordOfField(Value Record::*);

// The member pointer is a template argument rather than a capture, so each instantiation gets its
// own stateless lambdas. Reading goes through TextToInt, so "12abc" stores 12 and "abc" stores 0;
// writing gives plain decimal.
template <auto Field>
constexpr auto NumberAttribute(const wchar_t* name) {
    using Record = decltype(RecordOfField(Field));
    return CatalogueAttribute<Record>{
        name,
        [](Record& record, const std::wstring& value) { record.*Field = TextToInt(std::wstring_view(value)); },
        [](const Record& record) { return std::to_wstring(record.*Field); },
    };
}

// Text fields are copied both ways without conversion or trimming.
template <auto Field>
constexpr auto TextAttribute(const wchar_t* name) {
    using Record = decltype(RecordOfField(Field));
    return CatalogueAttribute<Record>{
        name,
        [](Record& record, const std::wstring& value) { record.*Field = value; },
        [](const Record& record) { return record.*Field; },
    };
}

// Appends a record for every following element of that name on the
// document's current level. The search only moves forward, so a second
// element name is read from where the first left off.
template <typename Record, size_t N>
void ReadCatalogueElements(CXmlDocument& doc, std::wstring_view element,
                           const std::array<CatalogueAttribute<Record>, N>& layout, std::vector<Record>& out) {
    while (doc.findElem(element)) {
        // Value-initialized, so any field that no layout column names keeps its declared default.
        Record record{};
        for (const CatalogueAttribute<Record>& attribute : layout) {
            attribute.read(record, doc.getAttrib(attribute.name));
        }
        // Records are appended after whatever out already holds.
        out.push_back(std::move(record));
    }
}

// Adds one element per record, after the current one, attributes in layout
// order.
template <typename Record, size_t N>
void WriteCatalogueElements(CXmlDocument& doc, std::wstring_view element,
                            const std::array<CatalogueAttribute<Record>, N>& layout,
                            const std::vector<Record>& records) {
    for (const Record& record : records) {
        // The attributes that follow are set on the element just added, in layout order, and that
        // becomes their order in the file.
        doc.addElem(element);
        for (const CatalogueAttribute<Record>& attribute : layout) {
            doc.setAttrib(attribute.name, attribute.write(record));
        }
    }
}

namespace catalogue_layout {

// Prop, seal and emotion classes share this shape, with their id and name stored under the
// attributes id and name.
template <typename Record>
constexpr std::array<CatalogueAttribute<Record>, 2> ClassLayout() {
    return {NumberAttribute<&Record::nClassId>(L"id"), TextAttribute<&Record::nClassName>(L"name")};
}

inline constexpr auto kPropClass = ClassLayout<_tagPropClass>();
inline constexpr auto kSealClass = ClassLayout<_tagSealClass>();
inline constexpr auto kEmotionClass = ClassLayout<_tagEmotionClass>();

// The array's order is the attribute order written to the file, and it differs from the struct's
// member order (name before unit, price after svga). The bound 16 must equal the number of
// entries, since any extra slot would hold a null name and null function pointers.
inline constexpr std::array<CatalogueAttribute<_tagPropItems>, 16> kProp = {
    NumberAttribute<&_tagPropItems::nGiftId>(L"nGiftId"),
    NumberAttribute<&_tagPropItems::nClassId>(L"nClassId"),
    NumberAttribute<&_tagPropItems::nGiftSort>(L"nGiftSort"),
    NumberAttribute<&_tagPropItems::nGiftAttr>(L"nGiftAttr"),
    TextAttribute<&_tagPropItems::nGiftName>(L"nGiftName"),
    TextAttribute<&_tagPropItems::nGiftUnit>(L"nGiftUnit"),
    TextAttribute<&_tagPropItems::nGiftIcon>(L"nGiftIcon"),
    TextAttribute<&_tagPropItems::nGiftImgs>(L"nGiftImgs"),
    TextAttribute<&_tagPropItems::nGiftSvga>(L"nGiftSvga"),
    NumberAttribute<&_tagPropItems::nGiftPrice>(L"nGiftPrice"),
    NumberAttribute<&_tagPropItems::nGiftIsBig>(L"nGiftIsBig"),
    TextAttribute<&_tagPropItems::nGiftNotes>(L"nGiftNotes"),
    NumberAttribute<&_tagPropItems::nIncomePrice>(L"nIncomePrice"),
    NumberAttribute<&_tagPropItems::nGiftIsluck>(L"nGiftIsluck"),
    NumberAttribute<&_tagPropItems::nGiftIsmore>(L"nGiftIsmore"),
    NumberAttribute<&_tagPropItems::nGiftIsTrack>(L"nGiftIsTrack"),
};

// Seal timer and money are parsed as integers like the ids; the name is the only text column.
inline constexpr std::array<CatalogueAttribute<_tagSealItems>, 7> kSeal = {
    NumberAttribute<&_tagSealItems::nSealId>(L"nSealId"),
    NumberAttribute<&_tagSealItems::nClassId>(L"nClassId"),
    NumberAttribute<&_tagSealItems::nSealSort>(L"nSealSort"),
    NumberAttribute<&_tagSealItems::nSealType>(L"nSealType"),
    NumberAttribute<&_tagSealItems::nSealTimer>(L"nSealTimer"),
    NumberAttribute<&_tagSealItems::nSealMoney>(L"nSealMoney"),
    TextAttribute<&_tagSealItems::nSealName>(L"nSealName"),
};

// Only the items of a head group are laid out; the group's own id and name are not part of this
// layout.
inline constexpr std::array<CatalogueAttribute<_tagHeadItems>, 2> kHead = {
    NumberAttribute<&_tagHeadItems::sort>(L"sort"),
    NumberAttribute<&_tagHeadItems::id>(L"id"),
};

// Written as id, name, type, sort, color, unlike the struct's order of id, type, sort, name,
// color.
inline constexpr std::array<CatalogueAttribute<_tagLevelItems>, 5> kUserLevel = {
    NumberAttribute<&_tagLevelItems::id>(L"id"),     TextAttribute<&_tagLevelItems::name>(L"name"),
    NumberAttribute<&_tagLevelItems::type>(L"type"), NumberAttribute<&_tagLevelItems::sort>(L"sort"),
    TextAttribute<&_tagLevelItems::color>(L"color"),
};

// The pipe levels share the user levels' attribute names but carry no color.
inline constexpr std::array<CatalogueAttribute<_tagPipeLevelItems>, 4> kPipeLevel = {
    NumberAttribute<&_tagPipeLevelItems::id>(L"id"),
    TextAttribute<&_tagPipeLevelItems::name>(L"name"),
    NumberAttribute<&_tagPipeLevelItems::type>(L"type"),
    NumberAttribute<&_tagPipeLevelItems::sort>(L"sort"),
};

// The flower key is stored under the attribute name id.
inline constexpr std::array<CatalogueAttribute<_tagFlowerItems>, 2> kFlower = {
    NumberAttribute<&_tagFlowerItems::key>(L"id"),
    TextAttribute<&_tagFlowerItems::data>(L"data"),
};

// Older files also carry an "isdepot" attribute, which nothing uses.
inline constexpr std::array<CatalogueAttribute<_tagLimitsItems>, 3> kGroupRoom = {
    NumberAttribute<&_tagLimitsItems::levelid>(L"levelid"),
    NumberAttribute<&_tagLimitsItems::groupid>(L"groupid"),
    NumberAttribute<&_tagLimitsItems::ismanager>(L"ismanager"),
};

// The target group copyid comes first, then the same three columns as a room permission row.
inline constexpr std::array<CatalogueAttribute<_tagGroupManagerItems>, 4> kGroupManager = {
    NumberAttribute<&_tagGroupManagerItems::copyid>(L"copyid"),
    NumberAttribute<&_tagGroupManagerItems::levelid>(L"levelid"),
    NumberAttribute<&_tagGroupManagerItems::groupid>(L"groupid"),
    NumberAttribute<&_tagGroupManagerItems::ismanager>(L"ismanager"),
};

// nIdx is read and written like the ids, as the number of the emotion's class.
inline constexpr std::array<CatalogueAttribute<_tagEmotionItems>, 4> kEmotion = {
    NumberAttribute<&_tagEmotionItems::nId>(L"nId"),
    NumberAttribute<&_tagEmotionItems::nIdx>(L"nIdx"),
    TextAttribute<&_tagEmotionItems::nName>(L"nName"),
    TextAttribute<&_tagEmotionItems::nIcon>(L"nIcon"),
};

// The join-room images and prompt are kept as plain text for each user id.
inline constexpr std::array<CatalogueAttribute<_tagJoinRoomItems>, 3> kJoinRoom = {
    NumberAttribute<&_tagJoinRoomItems::userid>(L"userid"),
    TextAttribute<&_tagJoinRoomItems::images>(L"images"),
    TextAttribute<&_tagJoinRoomItems::prompt>(L"prompt"),
};

}  // namespace catalogue_layout

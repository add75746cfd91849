/*
 * Builds the gift map from the catalogue XML. parsePropCatalogue walks each GiftChild element
 * under root, converts its attributes with PropOf, and rejects the whole catalogue on the first
 * bad gift. readPropCatalogue only loads the file's bytes and hands them over. A document without
 * a root element or without gifts gives an empty map.
 */
#include "PropCatalogue.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace services {

namespace {

// A gift of the lucky kind pays its receiver in points, every other one in
// charm, as the gift panel's tip tells the sender.
Prop PropOf(const pugi::xml_node& gift) {
    Prop prop;
    // A missing or non-numeric nGiftId reads as 0, which the caller rejects as not positive.
    prop.propid = gift.attribute("nGiftId").as_int();
    prop.propname = gift.attribute("nGiftName").as_string();
    prop.propunit = gift.attribute("nGiftUnit").as_string();
    prop.propicon = gift.attribute("nGiftIcon").as_string();
    prop.propprice = gift.attribute("nGiftPrice").as_llong();
    prop.income = gift.attribute("nIncomePrice").as_llong();
    prop.attr = gift.attribute("nGiftAttr").as_int();
    prop.lucky = gift.attribute("nGiftIsluck").as_int() == 1;
    // sendcharm is 1 for ordinary gifts and 0 for lucky ones. The room service uses it to choose
    // charm or points for the receiver.
    prop.sendcharm = prop.lucky ? 0 : 1;
    return prop;
}

}  // namespace

std::map<int, Prop> parsePropCatalogue(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) throw std::runtime_error("gift catalogue: not XML");
    std::map<int, Prop> props;
    for (const pugi::xml_node& gift : document.child("root").children("GiftChild")) {
        const Prop prop = PropOf(gift);
        if (prop.propid <= 0) throw std::runtime_error("gift catalogue: a gift lacks a positive nGiftId");
        // A duplicate id throws instead of keeping either entry.
        if (!props.emplace(prop.propid, prop).second)
            throw std::runtime_error("gift catalogue: gift " + std::to_string(prop.propid) + " is listed twice");
    }
    return props;
}

std::map<int, Prop> readPropCatalogue(const std::filesystem::path& file) {
    // The file is read in binary mode so its bytes reach the XML parser unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("gift catalogue: cannot open " + file.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parsePropCatalogue(text);
}

}  // namespace services

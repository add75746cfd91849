// The program's own layout element names. Each creates its control with the
// default constructor; names are compared case-sensitively. Elements whose
// controls this build does not have yet are known by name, so a layout that
// uses one fails with an error that says so.
#pragma once

#include <string>

namespace ui {

class ClientElements {
public:
    // Registers every element name of the program with the layout builder.
    static void registerAll();
    // The control class of a program element that this build cannot create
    // yet, or empty.
    static std::wstring pendingClassOf(const std::wstring& elementName);
    // The builder's error text, with the reason added when it names a
    // program element this build cannot create yet.
    static std::wstring explainLayoutError(const std::wstring& error);
};

}  // namespace ui

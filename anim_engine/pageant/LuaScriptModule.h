// The script module the engine's kit carries: a Lua 5.4 state. No package
// runs scripts; the module is there for layouts that name it.
#pragma once

#include <string>

#include "platform/sui/Application.h"

struct lua_State;

namespace pageant {

class LuaScriptModule : public sui::IScriptModule {
public:
    LuaScriptModule();
    ~LuaScriptModule() override;
    LuaScriptModule(const LuaScriptModule&) = delete;
    LuaScriptModule& operator=(const LuaScriptModule&) = delete;

    std::wstring GetScriptEngineName() const override { return L"lua-5.4"; }

private:
    lua_State* m_state;
};

}  // namespace pageant

/*
 * Owns one Lua state, opened at construction and closed at destruction when opening succeeded.
 */
#include "anim_engine/pageant/LuaScriptModule.h"

#include <lua.hpp>

namespace pageant {

LuaScriptModule::LuaScriptModule() : m_state(luaL_newstate()) {}

LuaScriptModule::~LuaScriptModule() {
    if (m_state) lua_close(m_state);
}

}  // namespace pageant

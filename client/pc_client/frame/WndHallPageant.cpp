// The hall starts the gift animation engine, keeps it over itself while it
// moves, and stops it before anything else when it goes.
#include "anim_engine/pageant/Pageant.h"
#include "core/AppContext.h"
#include "frame/WndHall.h"

void CWndHall::startPageant() { m_context.m_pPageant = InitPageant(0); }

void CWndHall::followPageant() {
    if (m_context.m_pPageant) m_context.m_pPageant->setPos(GetHWND());
}

void CWndHall::stopPageant() {
    if (!m_context.m_pPageant) return;
    DestoryPageant();
    m_context.m_pPageant = nullptr;
}

/*
 * Groups animators built from child elements and runs them either all at once or one after
 * another, then reports its own end. Children report their ends to onEvent as EVT_ANI_STOP events.
 * In "together" mode m_index counts finished children, and in "sequentially" mode it is the index
 * of the running child. A nested set tells its parent set directly, while a top-level set posts
 * the event to its container window on the host thread.
 */
#include "anim_engine/AnimatorSet.h"

#include "anim_engine/EventAnimateStop.h"
#include "platform/sui/Application.h"

namespace pageant {

sui::HRESULT CAnimatorSet::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    if (sui::EqualsNoCase(name, L"ordering")) {
        auto* app = sui::SApplication::getSingletonPtr();
        m_ordering = app ? app->TranslateString(value) : value;
        return sui::S_OK;
    }
    if (sui::EqualsNoCase(name, L"autoStart")) {
        // Only "0" or "false" turn it off; any other text, including an empty one, turns it on.
        m_autoStart = (value == L"0" || sui::EqualsNoCase(value, L"false")) ? 0 : 1;
        return sui::S_OK;
    }
    return CAnimatorBase::SetAttribute(name, value, mode);
}

bool CAnimatorSet::InitFromXml(pugi::xml_node node) {
    sui::SetXmlAttributes(*this, node);
    auto* app = sui::SApplication::getSingletonPtr();
    if (!app) return true;
    for (pugi::xml_node element : node.children()) {
        // Children past kMaxChildren are skipped without a log entry.
        if (element.type() != pugi::node_element || m_children.size() >= kMaxChildren) continue;
        auto child = app->GetFactoryMgr().Create<IAnimatorObj>(sui::XmlText(element.name()), sui::kTypeAnimator);
        if (!child) {
            sui::LogUnknownElement(element);
            continue;
        }
        // Each child shares the set's container and reports its end to this set.
        child->setContainer(getContainer());
        child->setParentSet(this);
        child->InitFromXml(element);
        m_children.push_back(child);
    }
    return true;
}

void CAnimatorSet::addChild(IAnimatorObjPtr child) {
    if (!child) return;
    child->setParentSet(this);
    m_children.push_back(std::move(child));
}

void CAnimatorSet::start() {
    if (m_children.empty()) {
        onFinished();
        return;
    }
    m_running = true;
    // With an ordering other than these two, the set is marked running but starts no child.
    if (sui::EqualsNoCase(m_ordering, L"together")) {
        m_index = 0;
        // The loop runs over a copy, so a child's start that changes the list or ends at once
        // cannot invalidate it.
        auto children = m_children;
        for (auto& child : children) child->start();
    } else if (sui::EqualsNoCase(m_ordering, L"sequentially")) {
        // A set that already ran to its end runs again from its first child.
        if (m_index >= m_children.size()) m_index = 0;
        auto child = m_children[m_index];
        child->start();
    }
}

void CAnimatorSet::stop() {
    auto children = m_children;
    for (auto& child : children) child->stop();
}

void CAnimatorSet::releaseTarget(sui::SWindow* window) {
    auto children = m_children;
    for (auto& child : children) child->releaseTarget(window);
}

int CAnimatorSet::childIndex(const sui::SObject* sender) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == sender) return static_cast<int>(i);
    return -1;
}

int CAnimatorSet::onEvent(sui::EventArgs& evt) {
    if (evt.id == EVT_ANI_START) return 1;
    if (evt.id != EVT_ANI_STOP || evt.sender == this || !m_running) return 0;
    int index = childIndex(evt.sender);
    if (index < 0) return 0;
    auto* child = static_cast<IAnimatorObj*>(m_children[static_cast<size_t>(index)].get());
    if (child->getFinishedFlags() != 0) {
        // The other children's ends, reported while they stop, no longer count.
        m_running = false;
        stop();
        m_finishedFlags = 1;
        onFinished();
        return 1;
    }
    if (sui::EqualsNoCase(m_ordering, L"sequentially")) {
        // Only the end of the current child advances the set; a stop from any other child is
        // ignored.
        if (m_index < m_children.size() && m_finishedFlags == 0 && static_cast<size_t>(index) == m_index) {
            ++m_index;
            if (m_index < m_children.size()) {
                auto next = m_children[m_index];
                next->start();
            } else {
                onFinished();
            }
        }
    } else if (sui::EqualsNoCase(m_ordering, L"together")) {
        // With three children, the third stop brings m_index to 3, which resets it and ends the
        // set.
        if (++m_index >= m_children.size()) {
            m_index = 0;
            onFinished();
        }
    }
    return 1;
}

void CAnimatorSet::onFinished() {
    m_running = false;
    if (m_parentSet) {
        EventAnimateStop evt(this);
        m_parentSet->fireEvent(evt);
        return;
    }
    // Weak pointers let the posted task do nothing when the set or the window is gone by the time
    // it runs.
    std::weak_ptr<sui::SObject> self = weak_from_this();
    std::weak_ptr<sui::SObject> container = m_container;
    postToHost([self, container] {
        auto set = self.lock();
        auto window = std::dynamic_pointer_cast<sui::SWindow>(container.lock());
        if (!set || !window || window->IsDestroyed()) return;
        EventAnimateStop evt(set.get());
        window->FireEvent(evt);
    });
}

}  // namespace pageant

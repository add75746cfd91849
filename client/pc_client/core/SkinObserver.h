// The skin-change broadcast: windows that follow the skin derive from the
// receiver and are added to the broadcaster that the application context
// holds; a skin change is broadcast to all of them in order of registration.
//
// Neither side owns the other, so each tells the other when it goes: a
// receiver takes itself off every broadcaster it was added to, and a
// broadcaster makes its receivers forget it. A receiver may be destroyed
// during a broadcast (a window closing while it restyles); the broadcast
// carries on with the receivers registered after it.
#pragma once

#include <map>

template <typename R, typename P>
class SkinReceiverImpl;

template <typename R, typename P>
class SkinObserverImpl;

template <typename R, typename P>
class SkinServerImplBase {
public:
    virtual ~SkinServerImplBase() = default;
    virtual void addReceiver(SkinReceiverImpl<R, P>* receiver) = 0;
    virtual void removeReceiver(SkinReceiverImpl<R, P>* receiver) = 0;
    virtual R broadcast(P param) = 0;
    virtual R broadcastFrom(P param) = 0;
};

template <typename R, typename P>
class SkinReceiverImplBase {
public:
    virtual ~SkinReceiverImplBase() = default;
    virtual void addServer(SkinObserverImpl<R, P>* server) = 0;
    virtual void detachAll() = 0;
    virtual R receive(P param) = 0;
    virtual R receiveFrom(P param, SkinObserverImpl<R, P>* server) = 0;
};

template <typename R, typename P>
class SkinObserverImpl : public SkinServerImplBase<R, P> {
public:
    SkinObserverImpl() = default;
    SkinObserverImpl(const SkinObserverImpl&) = delete;
    SkinObserverImpl& operator=(const SkinObserverImpl&) = delete;

    ~SkinObserverImpl() override {
        while (!m_receivers.empty()) {
            SkinReceiverImpl<R, P>* receiver = m_receivers.begin()->second;
            m_receivers.erase(m_receivers.begin());
            receiver->forgetServer(this, true);
        }
    }

    // Registers the receiver under the next key; a receiver added twice is
    // called twice.
    void addReceiver(SkinReceiverImpl<R, P>* receiver) override {
        if (!receiver) return;
        m_receivers[m_count] = receiver;
        receiver->addServer(this);
        ++m_count;
    }

    // Takes out the first registration of the receiver, which forgets one
    // entry of this broadcaster in turn.
    void removeReceiver(SkinReceiverImpl<R, P>* receiver) override {
        if (!receiver) return;
        for (auto entry = m_receivers.begin(); entry != m_receivers.end(); ++entry) {
            if (entry->second == receiver) {
                m_receivers.erase(entry);
                receiver->forgetServer(this, false);
                return;
            }
        }
    }

    R broadcast(P param) override {
        forEachReceiver([&](SkinReceiverImpl<R, P>* receiver) { receiver->receive(param); });
        return R();
    }

    R broadcastFrom(P param) override {
        forEachReceiver([&](SkinReceiverImpl<R, P>* receiver) { receiver->receiveFrom(param, this); });
        return R();
    }

private:
    // Looks each next key up afresh, so that registrations taken out by a
    // receiver's call are never visited.
    template <typename Visit>
    void forEachReceiver(Visit visit) {
        for (auto entry = m_receivers.begin(); entry != m_receivers.end();) {
            const int key = entry->first;
            visit(entry->second);
            entry = m_receivers.upper_bound(key);
        }
    }

    std::map<int, SkinReceiverImpl<R, P>*> m_receivers;
    int m_count = 0;
};

template <typename R, typename P>
class SkinReceiverImpl : public SkinReceiverImplBase<R, P> {
public:
    SkinReceiverImpl() = default;
    SkinReceiverImpl(const SkinReceiverImpl&) = delete;
    SkinReceiverImpl& operator=(const SkinReceiverImpl&) = delete;

    ~SkinReceiverImpl() override { detachAll(); }

    void addServer(SkinObserverImpl<R, P>* server) override {
        m_servers[m_count] = server;
        ++m_count;
    }

    // Takes this receiver off every broadcaster it was added to.
    void detachAll() override {
        std::map<int, SkinObserverImpl<R, P>*> servers;
        servers.swap(m_servers);
        for (const auto& entry : servers) entry.second->removeReceiver(this);
    }

    R receive(P) override { return R(); }

    R receiveFrom(P, SkinObserverImpl<R, P>*) override { return R(); }

private:
    friend class SkinObserverImpl<R, P>;

    // Drops the first remembered entry of the broadcaster, or all of them
    // when the broadcaster is going.
    void forgetServer(SkinObserverImpl<R, P>* server, bool all) {
        for (auto entry = m_servers.begin(); entry != m_servers.end();) {
            if (entry->second != server) {
                ++entry;
                continue;
            }
            entry = m_servers.erase(entry);
            if (!all) return;
        }
    }

    std::map<int, SkinObserverImpl<R, P>*> m_servers;
    int m_count = 0;
};

// The number of the chosen skin.
struct SkinChangedParam {
    int skin = 0;
};

using SkinObserver = SkinObserverImpl<int, SkinChangedParam>;
using SkinReceiver = SkinReceiverImpl<int, SkinChangedParam>;

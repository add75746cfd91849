// What the animators that move something share: the frame, run and delay
// stopwatches, the completed loops, entering the frame list on start and
// leaving it (by a posted task) on stop.
#pragma once

#include <cstdint>

#include "anim_engine/AnimatorBase.h"
#include "platform/sui/Clock.h"

namespace pageant {

class CAnimatorLeaf : public CAnimatorBase {
public:
    ~CAnimatorLeaf() override;

    void start() override;
    void stop() override;
    // Common step rules, then step().
    void OnNextFrame() override;
    // Posts the animator's removal from the frame list.
    void onFinished() override;

    int completedLoops() const { return m_completedLoops; }

protected:
    // Whether the animator can run (it has what it drives); when not, start
    // reports the end at once.
    virtual bool canStart() const { return getTarget() != nullptr; }
    // Kind-specific start work, before the animator enters the frame list.
    virtual void onStart() {}
    virtual void step() = 0;
    // Whether the step should stop the animator because its target is gone.
    virtual bool targetLost() const { return getTarget() == nullptr; }
    // Progress of the current loop, 0 to 1; a loop of no length is over at
    // once.
    float progress() const;
    // Every loop asked for has run (never for endless loops, -1).
    bool loopsDone() const { return m_loopCount != -1 && m_completedLoops >= m_loopCount; }
    void restartClocks();

    sui::Stopwatch m_frameClock, m_runClock, m_delayClock;
    int m_completedLoops = 0;
};

}  // namespace pageant

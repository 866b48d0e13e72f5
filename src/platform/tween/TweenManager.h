#pragma once
// Runs every tween, sequence and delayed call of one engine runtime. It lives on a hidden
// object ("[Tween]") in the scene that survives scene changes, made when the first tween is
// created, so it ends with the runtime. The frame loop steps it after Update and the timed
// sequences, before LateUpdate; completion callbacks run in that step.
//
// Records sit in slots that are freed only after a walk (never during one), so a callback may
// create, kill or complete any tween. A tween is never stepped from inside its own callback.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/tween/TweenCore.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Tween {

class TweenManager : public Engine::Component {
    ENGINE_TYPE("Tween.TweenManager")
public:
    TweenManager();
    ~TweenManager() override;

    // The manager of the running runtime, or null when no tween was made in it yet.
    static TweenManager* Find();
    // The manager of the running runtime, made when there is none.
    static TweenManager& Get();

    // A fresh record in the walk; it is first stepped in the frame after this one.
    uint32_t Create(detail::Property property, detail::Motion motion);
    // The live record of a slot and generation, or null when it has been freed.
    detail::TweenCore* Resolve(uint32_t slot, uint32_t generation);
    detail::TweenCore& At(uint32_t slot) { return *pool_[slot]; }

    // Ends a tween: quietly, or by jumping to its end (OnComplete then runs once).
    void Kill(uint32_t slot, bool complete);
    int KillTarget(Engine::HandleId target, bool complete);
    int KillAll(bool complete);

    // Control of a tween outside any sequence. Asked for from inside the tween's own step,
    // Complete, Rewind and Restart are carried out once the step has returned.
    // Jumps to the end of its last loop (an endless tween: of the loop it is in).
    void Complete(uint32_t slot);
    // Back to its start, start values written back, time held.
    void Rewind(uint32_t slot);
    // Back to its start and running again, delay included.
    void Restart(uint32_t slot);
    void SetPaused(uint32_t slot, bool paused);
    // Starts a property tween at once from its end value and sets its end to the value the
    // property has now. False (with a warning) for kinds that cannot run backwards like that.
    bool MakeFrom(uint32_t slot);

    enum class TargetOp { Rewind, Restart, Pause, Play };
    // Applies an operation to every tween on the target and to every sequence holding one
    // (a sequence is rewound or paused as a whole). Returns how many were reached.
    int ApplyToTarget(Engine::HandleId target, TargetOp op);
    // Tweens, sequences and delayed calls that have not ended (those inside sequences not counted).
    int ActiveCount() const;
    // Tweens and sequences that animate something and will end by themselves: endless loops,
    // paused tweens, delayed calls and sequences of only waits and callbacks do not count.
    // Flows wait on it for the screen to settle while decorative loops go on.
    int RunningFiniteCount() const;

    // Puts a tween on a sequence's timeline. Refused (with a warning) when either has started,
    // ended or is inside another sequence, or when they are the same.
    bool AddToSequence(uint32_t sequence, uint32_t child, double position);
    bool AddCallbackToSequence(uint32_t sequence, std::function<void()> callback, double position);

    // One frame's walk. The frame loop calls it.
    void Step();

protected:
    void OnDestroy() override;

private:
    struct LoopPosition {
        int loop = 0;          // the loop it is in
        double at = 0;         // seconds into that loop
        bool reached = false;  // at the end of its last loop
    };
    static LoopPosition Locate(const detail::TweenCore& t, double local);

    void StepTop(uint32_t slot, double dt);
    void RunPending(uint32_t slot);
    // Complete, Rewind or Restart now, or once the tween's own step has returned.
    void Control(uint32_t slot, detail::Pending what);
    void Goto(uint32_t slot, double local);
    void Render(detail::TweenCore& t, const LoopPosition& where);
    void MoveSequence(uint32_t slot, const LoopPosition& where);
    void MoveTimeline(uint32_t slot, double local);
    void ForwardTimeline(uint32_t slot, double local);
    void EvaluateSequence(uint32_t slot, double local);
    void BackwardTimeline(uint32_t slot, double local);
    void ResetTimeline(uint32_t slot);
    bool WriteStart(uint32_t slot);
    void RewindRecord(uint32_t slot, bool pause);
    bool HoldsTarget(uint32_t slot, Engine::HandleId target) const;
    bool HasLiveItem(uint32_t slot) const;
    bool Animates(uint32_t slot) const;
    void Startup(detail::TweenCore& t);
    void Finish(uint32_t slot);
    void GotoEnd(uint32_t slot);
    void EndKilled(detail::TweenCore& t);
    // Runs one of a tween's callbacks under the guard; false when the tween has been killed by it.
    bool Call(detail::TweenCore& t, const std::function<void()>& callback, const char* what);
    void Release(uint32_t slot);
    void Sweep();
    void MarkDone() { needsSweep_ = true; }

    Engine::Runtime* runtime_;
    double lastRealtime_;  // real time of the previous step
    int systemId_ = 0;
    std::vector<std::unique_ptr<detail::TweenCore>> pool_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level slots in creation order
    uint64_t nextSerial_ = 1;
    int busy_ = 0;  // walks and completions in progress: no slot is freed
    bool needsSweep_ = false;
};

}  // namespace Tween

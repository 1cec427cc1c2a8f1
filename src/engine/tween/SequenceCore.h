#pragma once
// SequenceCore: a timeline of tweens and callbacks. Each item starts at a time of the
// sequence; the sequence moves every started item to its own point as it plays, and
// fires a callback when its time is passed (in either direction). A sequence eases its
// whole timeline (Linear unless set) and may loop like any tween.
//
// Items are added while the sequence has not started; tweens added are owned by the
// sequence from then on.

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Adds `tween` at the end / at the start of the last item added / at `time`. Returns
    // false (with a warning) when it cannot be added: the sequence has started, or the
    // tween is killed, already started, or already in a sequence.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double time, const std::shared_ptr<TweenCore>& tween);
    // Lengthens the sequence by `seconds` at the end / shifts everything by `seconds`.
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    // A callback at the end / at the start of the last item / at `time`.
    bool AppendCallback(std::function<void()> callback);
    bool JoinCallback(std::function<void()> callback);
    bool InsertCallback(double time, std::function<void()> callback);

    bool UsesTarget(const void* key) const override;
    bool HasLostTarget() const override;

protected:
    void Apply(double progress, int loop) override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    bool CanAdd(const char* what) const;
    bool AddTween(double time, const std::shared_ptr<TweenCore>& tween);
    void AddItem(Item item);
    void ResetItems();
    void MoveTo(double position);

    std::vector<Item> _items;  // by start time, then in the order added
    double _lastItemStart = 0;
    double _position = -1;  // where the items were last moved to (-1: before the start)
    int _shownLoop = -1;
};

}  // namespace engine

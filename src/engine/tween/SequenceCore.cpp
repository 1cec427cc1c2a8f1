/*
 * Builds and plays a timeline of child tweens and callbacks. Adding goes through CanAdd and
 * AddItem, which keeps _items sorted, while duration grows to cover the latest end. During play
 * the base class calls Apply, which resets the items when a loop starts over, eases the progress
 * and passes a position to MoveTo. MoveTo compares it with _position to decide which callbacks
 * were crossed.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// A killed sequence refuses silently; a started one also logs a warning.
bool SequenceCore::CanAdd(const char* what) const
{
    if (IsKilled()) return false;
    if (IsStarted()) {
        Log::Warning("Tween sequence: cannot {} after the sequence has started playing", what);
        return false;
    }
    return true;
}

void SequenceCore::AddItem(Item item)
{
    // upper_bound lands after items with an equal start, so ties keep the order in which they were
    // added.
    const auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    // Must be read before item is moved from. Join and JoinCallback place their item at this time.
    _lastItemStart = item.start;
    _items.insert(at, std::move(item));
}

bool SequenceCore::AddTween(double time, const std::shared_ptr<TweenCore>& tween)
{
    if (!CanAdd("add a tween")) return false;
    if (!tween || tween->IsKilled()) {
        Log::Warning("Tween sequence: a tween that has ended cannot be added");
        return false;
    }
    if (tween.get() == this || tween->IsNested() || tween->IsStarted()) {
        Log::Warning("Tween sequence: a tween that already plays, or is in a sequence, cannot be added");
        return false;
    }
    // Endless loops make FullDuration infinite, which would make the sequence's own duration
    // infinite too.
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: a tween with endless loops plays one loop inside a sequence");
        tween->loops = 1;
    }
    if (tween->IsSpeedBased()) {
        Log::Warning("Tween sequence: a speed-based tween keeps its speed as its duration inside a sequence");
    }
    // Marked only after all checks have passed, so a refused tween stays independent.
    tween->MarkNested();
    time = std::max(0.0, time);
    AddItem({time, tween, nullptr});
    // FullDuration includes the child's delay and loops. In a 2 s sequence, a 1 s tween joined at
    // 1.5 extends it to 2.5; one inserted at 0 leaves it at 2.
    duration = static_cast<float>(std::max<double>(duration, time + tween->FullDuration()));
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween)
{
    return AddTween(duration, tween);
}
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween)
{
    return AddTween(_lastItemStart, tween);
}
bool SequenceCore::Insert(double time, const std::shared_ptr<TweenCore>& tween)
{
    return AddTween(time, tween);
}

bool SequenceCore::AppendInterval(double seconds)
{
    if (!CanAdd("add an interval")) return false;
    // An interval stores no item but still counts as the last one: after 2 s of content and a 1 s
    // interval, Join starts at 2 and Append at 3.
    _lastItemStart = duration;
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds)
{
    if (!CanAdd("add an interval")) return false;
    const double shift = std::max(0.0, seconds);
    // Shifting all starts equally keeps the list sorted.
    for (Item& item : _items) item.start += shift;
    _lastItemStart += shift;
    duration += static_cast<float>(shift);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(duration, std::move(callback));
}
bool SequenceCore::JoinCallback(std::function<void()> callback)
{
    return InsertCallback(_lastItemStart, std::move(callback));
}

bool SequenceCore::InsertCallback(double time, std::function<void()> callback)
{
    if (!CanAdd("add a callback")) return false;
    // An empty callback is accepted but adds nothing and leaves duration alone.
    if (!callback) return true;
    time = std::max(0.0, time);
    AddItem({time, nullptr, std::move(callback)});
    duration = static_cast<float>(std::max<double>(duration, time));
    return true;
}

bool SequenceCore::UsesTarget(const void* key) const
{
    if (TweenCore::UsesTarget(key)) return true;
    return std::any_of(_items.begin(), _items.end(),
                       [key](const Item& i) { return i.tween && i.tween->UsesTarget(key); });
}

// One child with a lost target is enough: Advance then ends the whole sequence silently.
bool SequenceCore::HasLostTarget() const
{
    if (TweenCore::HasLostTarget()) return true;
    return std::any_of(_items.begin(), _items.end(), [](const Item& i) { return i.tween && i.tween->HasLostTarget(); });
}

void SequenceCore::ResetItems()
{
    MuteScope mute;
    // Runs in reverse so that, where several children change the same value, the earliest one
    // restores it last.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween && it->tween->IsStarted()) it->tween->GotoElapsed(0, true);
    }
    // Starts are at least 0, so from -1 a callback at time 0 counts as crossed again.
    _position = -1;
}

void SequenceCore::Apply(double progress, int loop)
{
    if (loop != _shownLoop) {
        // A new loop: restart loops (and rewinds) begin again from the start; a yoyo's
        // next loop carries on from where the last one turned.
        if (_shownLoop < 0 || loop < _shownLoop || loopType == LoopType::Restart) ResetItems();
        _shownLoop = loop;
    }
    // Linear skips Evaluate, which works in float, and keeps the progress in double.
    const double eased = ease == Ease::Linear ? progress : Easing::Evaluate(ease, static_cast<float>(progress));
    MoveTo(eased * duration);
}

// A callback fires when its start lies in (from, position] going forward or [position, from) going
// back. Moving 0.5 to 1 fires one at 1, and continuing to 1.5 does not repeat it.
void SequenceCore::MoveTo(double position)
{
    const double from = _position;
    if (position >= from) {
        // A callback may kill the sequence, so IsKilled is tested before every item.
        for (std::size_t i = 0; i < _items.size() && !IsKilled(); ++i) {
            Item& item = _items[i];
            if (item.tween) {
                // Positions past the child's end are fine, because GotoElapsed clamps them to its
                // FullDuration.
                if (position >= item.start) item.tween->GotoElapsed(position - item.start);
            } else if (from < item.start && item.start <= position) {
                Call(item.callback);
            }
        }
    } else {
        for (std::size_t i = _items.size(); i-- > 0 && !IsKilled();) {
            Item& item = _items[i];
            if (item.tween) {
                // Children not yet started have shown nothing to undo. Those whose start lies
                // after position go back to their own beginning.
                if (item.tween->IsStarted()) item.tween->GotoElapsed(std::max(0.0, position - item.start));
            } else if (position <= item.start && item.start < from) {
                Call(item.callback);
            }
        }
    }
    _position = position;
}

}  // namespace engine

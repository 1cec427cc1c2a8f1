#pragma once
// ListUtility: generic operations on indexable lists (std::vector, std::array,
// std::span, ...): forward and backward iteration over the whole list or a window of
// it, shuffling and picking a random item.
//
// Callbacks take the item, or the item and its index. The item handed over is a copy
// read at its index just before the call, so a callback may append to the list; items
// appended during a pass are not visited in it (the count is taken at the call). A
// window or index beyond the end of the list throws std::out_of_range.
//
// IterateWithInterval spreads the visits over time on one tween sequence that starts
// playing at the next tween update: an optional delay, then one callback per item with
// `interval` seconds between two items, then the completion callback. The items are read
// when the sequence is built; later changes to the list do not reach the callbacks.

#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace TeskWorks {

class ListUtility {
public:
    // The generator Shuffle draws from, created on first use from the engine's random
    // source (so a seeded run shuffles the same way every time).
    static engine::RandomSource& RandomNumberGenerator();

    // Visits indexes 0 up to the count at the call, minus one.
    template <class List, class Callback>
    static void Iterate(List& list, Callback&& callback)
    {
        const int count = Count(list);
        IterateBase(list, 0, count, 1, callback, [count](int index) { return index < count; });
    }

    // Visits startIndex up to startIndex + count − 1.
    template <class List, class Callback>
    static void Iterate(List& list, int startIndex, int count, Callback&& callback)
    {
        const int end = startIndex + count;
        IterateBase(list, startIndex, count, 1, callback, [end](int index) { return index < end; });
    }

    // Visits the count at the call minus one down to 0.
    template <class List, class Callback>
    static void IterateBack(List& list, Callback&& callback)
    {
        const int count = Count(list);
        IterateBase(list, count - 1, count, -1, callback, [](int index) { return index >= 0; });
    }

    // Visits startIndex down to startIndex − count + 1.
    template <class List, class Callback>
    static void IterateBack(List& list, int startIndex, int count, Callback&& callback)
    {
        const int last = startIndex - count + 1;
        IterateBase(list, startIndex, count, -1, callback, [last](int index) { return index >= last; });
    }

    // Visits 0 upwards over time (see the header comment). Returns the sequence, which
    // the caller may bind to an owner with SetTarget or kill.
    template <class List, class Callback>
    static engine::Sequence IterateWithInterval(const List& list, float interval, Callback iterationCallback,
                                                std::function<void()> completeCallBack = {}, float delay = 0.0f)
    {
        return IterateWithIntervalBase(list, interval, std::move(iterationCallback), std::move(completeCallBack), delay,
                                       false);
    }

    // Visits the last index down to 0 over time.
    template <class List, class Callback>
    static engine::Sequence IterateWithIntervalBack(const List& list, float interval, Callback iterationCallback,
                                                    std::function<void()> completeCallBack = {}, float delay = 0.0f)
    {
        return IterateWithIntervalBase(list, interval, std::move(iterationCallback), std::move(completeCallBack), delay,
                                       true);
    }

    // Reorders the list in place (Fisher–Yates over RandomNumberGenerator). A list of
    // fewer than two items draws nothing.
    template <class List>
    static void Shuffle(List& list)
    {
        int n = Count(list);
        auto begin = std::ranges::begin(list);
        while (n > 1) {
            int k = RandomNumberGenerator().Int(0, n);
            --n;
            std::iter_swap(begin + k, begin + n);
        }
    }

    // The item at a uniform random index from the engine's random source. Throws
    // std::out_of_range for an empty list.
    template <class List>
    static std::ranges::range_value_t<List> GetRandomValue(const List& list)
    {
        return At(list, engine::Random::Int(0, Count(list)));
    }

    // The item at an index, checked: throws std::out_of_range beyond the list.
    template <class List>
    static std::ranges::range_value_t<List> At(const List& list, int index)
    {
        const int count = Count(list);
        if (index < 0 || index >= count) {
            throw std::out_of_range("Index " + std::to_string(index) + " is outside the list of " +
                                    std::to_string(count) + " items");
        }
        return *(std::ranges::begin(list) + index);
    }

private:
    template <class List, class Callback>
    static engine::Sequence IterateWithIntervalBase(const List& list, float interval, Callback iterationCallback,
                                                    std::function<void()> completeCallBack, float delay, bool backward)
    {
        using Item = std::ranges::range_value_t<List>;
        auto callback = std::make_shared<Callback>(std::move(iterationCallback));
        engine::Sequence sequence = engine::Tweens::NewSequence();
        if (delay > 0.0f) {
            sequence.AppendInterval(delay);
        }
        const int count = Count(list);
        const int last = backward ? 0 : count - 1;
        for (int step = 0; step < count; ++step) {
            const int index = backward ? count - 1 - step : step;
            sequence.AppendCallback([callback, item = At(list, index), index]() mutable {
                if constexpr (std::is_invocable_v<Callback&, Item&, int>) {
                    (*callback)(item, index);
                } else {
                    (void)index;  // only callbacks that take the index use it
                    (*callback)(item);
                }
            });
            if (interval > 0.0f && index != last) {
                sequence.AppendInterval(interval);
            }
        }
        if (completeCallBack) {
            sequence.OnComplete(std::move(completeCallBack));
        }
        return sequence;
    }

    template <class List>
    static int Count(const List& list)
    {
        return static_cast<int>(std::ranges::size(list));
    }

    template <class List, class Callback, class Condition>
    static void IterateBase(List& list, int startIndex, int count, int step, Callback& callback, Condition condition)
    {
        if (Count(list) == 0) {
            return;
        }
        using Item = std::ranges::range_value_t<List>;
        for (int index = startIndex; condition(index); index += step) {
            Item item = At(list, index);
            if constexpr (std::is_invocable_v<Callback&, Item&, int>) {
                callback(item, index);
            } else {
                callback(item);
            }
        }
    }
};

}  // namespace TeskWorks

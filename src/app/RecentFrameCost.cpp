/*
 * Keeps a sliding window of frame costs with a running sum, so the mean needs no pass over the
 * samples while the maximum scans them.
 */
#include "app/RecentFrameCost.h"

#include <algorithm>

namespace flingkeep {

void RecentFrameCost::Add(double endSeconds, double ms)
{
    _samples.push_back({endSeconds, ms});
    _totalMs += ms;
    // A frame exactly one second old leaves too: when one ends at 5.0, the one that ended at 4.0
    // is dropped.
    while (!_samples.empty() && _samples.front().endSeconds <= endSeconds - kWindowSeconds) {
        _totalMs -= _samples.front().ms;
        _samples.pop_front();
    }
}

double RecentFrameCost::MeanMs() const
{
    // Repeated adding and subtracting can leave a tiny negative sum through rounding, hence the
    // clamp.
    return _samples.empty() ? 0.0 : std::max(0.0, _totalMs) / static_cast<double>(_samples.size());
}

double RecentFrameCost::MaxMs() const
{
    double most = 0;
    for (const Sample& s : _samples) most = std::max(most, s.ms);
    return most;
}

}  // namespace flingkeep

#pragma once
// RecentFrameCost: the wall-clock cost of the frames of the last second (of the run's
// real time), as the debug overlay shows it: their average and the largest.

#include <deque>

namespace flingkeep {

class RecentFrameCost {
public:
    static constexpr double kWindowSeconds = 1.0;

    // A frame that ended at `endSeconds` of real time and cost `ms` milliseconds.
    void Add(double endSeconds, double ms);
    // Over the frames that ended within the last second before the latest one (0 with none).
    double MeanMs() const;
    double MaxMs() const;

private:
    struct Sample {
        double endSeconds;
        double ms;
    };
    std::deque<Sample> _samples;
    double _totalMs = 0;
};

}  // namespace flingkeep

#pragma once
// Time: the clock of the current runtime.
//
// Frame count runs from 1 (the first frame). DeltaTime is the scaled length of the
// current frame — inside OnPhysicsStep it is the physics step. Times since start are
// sums of frame times: scaled (Time), unscaled, and real. In headless runs every frame
// is 1/60 s of simulated time, so runs repeat exactly.
//
// While the application is in the background (Runtime::IsInBackground) no frame of the
// game runs: the frame count, scaled and unscaled time stand still, and only real time
// (and with it the UTC clock) goes on.

namespace engine {

class Time {
public:
    static int FrameCount();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled time since the start of the run.
    static float TimeSinceStart();
    static float UnscaledTime();
    // Time since start, unaffected by the time scale (wall clock in a window, simulated
    // in headless runs); it goes on while the application is in the background.
    static float RealTime();
    static float TimeScale();
    // Scales DeltaTime and the physics; 0 pauses both. Negative values count as 0.
    static void SetTimeScale(float scale);
    // The fixed physics step (0.02 s).
    static float PhysicsStep();
    static bool InPhysicsStep();
    // Between the last two physics steps, 0–1: where interpolated bodies are drawn.
    static float PhysicsInterpolation();
};

// The state behind Time, owned by the Runtime.
struct TimeState {
    // Frames of the game run so far.
    int frameCount = 0;
    // Turns of the host's loop (Runtime::RunFrame calls), the ones spent in the
    // background, which run no frame of the game, included: what input scripts,
    // recordings and the host's own schedules count in.
    int hostFrames = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;
    float timeScale = 1;
    float physicsStep = 0.02f;
    double physicsAccumulator = 0;
    bool inPhysicsStep = false;
    float physicsInterpolation = 0;
    // Frames longer than this are shortened, so a stall does not run many physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine

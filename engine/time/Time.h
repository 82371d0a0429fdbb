#pragma once

namespace Engine {

// The engine's frame clock: frame time, game time and frame count. The frame loop advances it once per
// frame; tests set any of it. The frame count is also published to Engine::FrameCounter, and the
// model's wall clock is Engine::WallClock (TimeUtils reads it), which the test harness can drive.
class Time {
public:
    // Seconds the current frame stands for, scaled by the time scale (capped by MaximumDeltaTime).
    float DeltaTime() const { return _deltaTime; }
    // The same without the time scale.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Game time: scaled seconds since the engine started, including the current frame's time.
    double GameTime() const { return _gameTime; }
    // Unscaled seconds since start.
    double UnscaledTime() const { return _unscaledTime; }
    // Frames begun since start (0 before the first frame; 1 during the first).
    int FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    // The longest frame the game sees; a longer real frame (a stall) is cut to this.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    void SetGameTime(double seconds) { _gameTime = seconds; }
    void SetUnscaledTime(double seconds) { _unscaledTime = seconds; }
    void SetFrameCount(int frameCount);
    void SetDeltaTime(float scaledSeconds, float unscaledSeconds);

    // Begins a frame that lasted realSeconds (negative counts as 0): advances the count and the clocks.
    void BeginFrame(double realSeconds);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    int _frameCount = 0;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace Engine

#include <gtest/gtest.h>

#include <SDL_audio.h>

#include <cstdint>
#include <vector>

#include "engine/audio/MixerStream.h"

namespace {

using Engine::MixerStream;
using Engine::PcmSound;

PcmSound Ramp(int frames, int rate = 22050) {
    PcmSound sound;
    sound.SampleRate = rate;
    sound.Channels = 1;
    for (int i = 0; i < frames; ++i)
        sound.Samples.push_back(static_cast<std::int16_t>(i * 100));
    return sound;
}

// A mono 22,050 Hz sound on a stereo 44,100 Hz device: both channels carry it, every source sample
// lands on an even device frame and the frames between are halfway.
TEST(MixerStream, ResamplesAndSpreadsAMonoSoundToBothChannels) {
    const PcmSound sound = Ramp(8);
    MixerStream stream(sound, false, 44100, 2);
    std::vector<std::int16_t> out(2 * 6, -1);
    stream.Fill(out.data(), 6);
    const std::vector<std::int16_t> expected{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 250, 250};
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(stream.Ended());
}

TEST(MixerStream, ASoundThatEndsFillsSilenceAndSaysSoWhileALoopWraps) {
    const PcmSound sound = Ramp(4);
    struct Case {
        bool Loop;
        std::vector<std::int16_t> Expected;
        bool Ended;
    };
    // At the same rate, mono to mono: six frames of a four-frame sound.
    const Case cases[] = {{false, {0, 100, 200, 300, 0, 0}, true}, {true, {0, 100, 200, 300, 0, 100}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Loop ? "loop" : "once");
        MixerStream stream(sound, c.Loop, 22050, 1);
        std::vector<std::int16_t> out(6, -1);
        stream.Fill(out.data(), 3);
        stream.Fill(out.data() + 3, 3);
        EXPECT_EQ(out, c.Expected);
        EXPECT_EQ(stream.Ended(), c.Ended);
    }
}

TEST(MixerStream, APausedStreamWritesSilenceAndKeepsItsPlace) {
    const PcmSound sound = Ramp(8);
    MixerStream stream(sound, false, 22050, 1);
    std::vector<std::int16_t> out(6, -1);
    stream.Fill(out.data(), 2);
    stream.SetPaused(true);
    stream.Fill(out.data() + 2, 2);
    stream.SetPaused(false);
    stream.Fill(out.data() + 4, 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 100, 0, 0, 200, 300}));
}

TEST(MixerStream, StreamsOnlyWhatItCanWrite) {
    const PcmSound sound = Ramp(100);
    EXPECT_TRUE(MixerStream::Supports(sound, AUDIO_S16SYS, 2));
    EXPECT_FALSE(MixerStream::Supports(sound, AUDIO_F32SYS, 2)) << "float devices convert whole";
    EXPECT_FALSE(MixerStream::Supports(sound, AUDIO_S16SYS, 6)) << "surround devices convert whole";
    EXPECT_FALSE(MixerStream::Supports(Ramp(1), AUDIO_S16SYS, 2)) << "one frame has nothing to stream";
}

}  // namespace

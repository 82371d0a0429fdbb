#include <gtest/gtest.h>

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/MixerStream.h"
#include "engine/audio/WavFile.h"
#include "support/TemporaryFolder.h"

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

// A long clip played from its file: a stream reading the file a block at a time writes exactly what a
// stream of the decoded sound writes (mono and stereo, once and looping, across block boundaries and
// the loop's seam), and the file's layout comes from its head without decoding it.
TEST(MixerStream, AStreamFromTheFileWritesWhatTheDecodedSoundWrites) {
    const TavlinTest::TemporaryFolder folder;
    struct Case {
        int Channels;
        bool Loop;
        int DeviceChannels;
    };
    const Case cases[] = {{1, false, 2}, {1, true, 2}, {2, true, 2}, {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Channels) + " channels, " + (c.Loop ? "loop" : "once"));
        PcmSound sound;
        sound.SampleRate = 22050;
        sound.Channels = c.Channels;
        const std::size_t frames = MixerStream::BlockFrames * 2 + 777;
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(c.Channels); ++i)
            sound.Samples.push_back(static_cast<std::int16_t>((i * 7919) % 65536 - 32768));
        const std::vector<std::byte> bytes = Engine::WavFile::Encode(sound);
        const std::filesystem::path file = folder.Path() / "Music.wav";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        const std::optional<Engine::WavLayout> layout =
            Engine::WavFile::ReadLayout(std::span(bytes).first(512), bytes.size());
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->FrameCount(), frames);
        EXPECT_DOUBLE_EQ(layout->LengthSeconds(), sound.LengthSeconds());
        EXPECT_TRUE(MixerStream::Supports(*layout, AUDIO_S16SYS, c.DeviceChannels));

        MixerStream decoded(sound, c.Loop, 44100, c.DeviceChannels);
        const std::unique_ptr<MixerStream> streamed =
            MixerStream::FromFile(file, *layout, c.Loop, 44100, c.DeviceChannels);
        ASSERT_NE(streamed, nullptr);
        // Past the end once: a loop wraps, a single play ends.
        for (int buffer = 0; buffer < 80; ++buffer) {
            std::vector<std::int16_t> expected(1024 * static_cast<std::size_t>(c.DeviceChannels), -1);
            std::vector<std::int16_t> out(expected.size(), -2);
            decoded.Fill(expected.data(), 1024);
            streamed->Fill(out.data(), 1024);
            ASSERT_EQ(out, expected) << "buffer " << buffer;
        }
        EXPECT_EQ(streamed->Ended(), !c.Loop);
    }
    // A file cut short of what its data chunk says has no layout (read whole, it is reported).
    PcmSound sound = Ramp(1000);
    const std::vector<std::byte> bytes = Engine::WavFile::Encode(sound);
    EXPECT_FALSE(Engine::WavFile::ReadLayout(bytes, 44 + 200));
    const std::optional<Engine::WavLayout> whole = Engine::WavFile::ReadLayout(bytes, bytes.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->FrameCount(), 1000u);
    EXPECT_FALSE(Engine::WavFile::ReadLayout(std::span(bytes).first(20), bytes.size()))
        << "no data chunk seen";
    EXPECT_EQ(MixerStream::FromFile(folder.Path() / "Missing.wav", *whole, false, 44100, 2), nullptr);
}

}  // namespace

/*
 * Checks the way from a sound file to a usable clip: encoding and decoding wav bytes, opening a
 * folder through an asset reader, and reading samples on first use. The folder tests write real
 * files to a temporary folder and watch the log; two of them also wrap ReadBinary to record which
 * files are read whole. Broken input has to end in an error, a skipped clip or silence. The last
 * two tests look at the committed assets and at the choice of backend.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/base/LogSink.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Copies only the characters themselves, so no terminating zero ends up in the file.
std::vector<std::byte> Bytes(const std::string& text) {
    std::vector<std::byte> out;
    for (const char c : text)
        out.push_back(static_cast<std::byte>(c));
    return out;
}

// The length is given in frames, so a stereo tone gets two samples for each.
PcmSound Tone(int rate, int channels, std::size_t frames) {
    PcmSound s;
    s.SampleRate = rate;
    s.Channels = channels;
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
        // The remainder lies in 0 to 59999, so samples stay within -30000 to 29999 and fit 16
        // bits. The longest tone here, 22050 stereo frames, takes the product to about 43 million,
        // well within an int.
        s.Samples.push_back(static_cast<std::int16_t>((static_cast<int>(i) * 977) % 60000 - 30000));
    }
    return s;
}

TEST(WavFileTest, EncodedSoundDecodesToTheSameSamples) {
    // The third sound has no frames at all: an empty data chunk is valid and must come back empty.
    for (const auto& sound : {Tone(22050, 1, 1000), Tone(44100, 2, 333), Tone(8000, 1, 0)}) {
        const Result<PcmSound> decoded = WavFile::Decode(WavFile::Encode(sound));
        ASSERT_TRUE(decoded.Ok()) << decoded.Error();
        const PcmSound& back = *decoded;
        EXPECT_EQ(back.SampleRate, sound.SampleRate);
        EXPECT_EQ(back.Channels, sound.Channels);
        EXPECT_EQ(back.Samples, sound.Samples);
    }
}

TEST(WavFileTest, BrokenFilesAreRefusedWithAReason) {
    auto valid = WavFile::Encode(Tone(22050, 1, 100));
    auto truncatedData = valid;
    truncatedData.resize(60);  // the data chunk claims more bytes than there are
    auto floatFormat = valid;
    // In the header written here the format tag is at offset 20, where 3 means floating-point
    // samples and 1 plain PCM.
    floatFormat[20] = std::byte{3};
    auto sixChannels = valid;
    // Offset 22 is the low byte of the channel count.
    sixChannels[22] = std::byte{6};
    auto zeroRate = valid;
    // The sample rate takes the four bytes from offset 24, so all of them are cleared.
    for (int i = 24; i < 28; ++i)
        zeroRate[static_cast<std::size_t>(i)] = std::byte{0};

    // The first four fail at the outer header: no bytes, too few bytes, a wrong form type and a
    // wrong container tag. The other four start from a valid file with one defect each.
    const std::vector<std::vector<std::byte>> broken{
        {},          Bytes("RIFF"), Bytes("RIFF0000WAVX"), Bytes("OggS0000WAVE"), truncatedData, floatFormat,
        sixChannels, zeroRate};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const Result<PcmSound> decoded = WavFile::Decode(broken[i]);
        ASSERT_FALSE(decoded.Ok()) << "case " << i;
        EXPECT_FALSE(decoded.Error().empty());
    }
}

// Gives each test its own temporary folder with an "AudioClips" folder inside, and captures the
// log for the whole test, so message counts start from zero.
class ClipFolderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(Root / "AudioClips"); }
    // The path is relative to Root. The stream closes on return, so the file is complete before a
    // library opens it.
    void Write(const std::string& path, const std::vector<std::byte>& bytes) const {
        std::ofstream out(Root / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Every message logged since the test began, of any kind.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& [kind, text] : _log.Messages())
            texts.push_back(text);
        return texts;
    }

private:
    TavlinTest::TemporaryFolder _folder;
    TavlinTest::LogCapture _log;

protected:
    // Members are initialised in the order they are declared, so this must stay below _folder,
    // whose path it takes.
    const fs::path Root = _folder.Path();
};

TEST_F(ClipFolderTest, LoadsEveryWavByNameAndSkipsBrokenFiles) {
    Write("AudioClips/UI_open.wav", WavFile::Encode(Tone(22050, 1, 2205)));
    Write("AudioClips/Broken.wav", Bytes("not a sound at all"));
    Write("AudioClips/readme.txt", Bytes("ignored"));
    Write("AudioClips/UI_close.WAV", WavFile::Encode(Tone(22050, 2, 100)));

    AudioClipLibrary library(AudioAssetReader::FromDirectory(Root.string()));
    const auto clips = library.LoadFolder("AudioClips");
    ASSERT_EQ(clips.size(), 2U);
    // The order does not follow writing: "UI_open" was written first. The upper-case extension of
    // "UI_close.WAV" is accepted too.
    EXPECT_EQ(clips[0]->Name(), "UI_close");
    EXPECT_EQ(clips[1]->Name(), "UI_open");
    // 2205 frames at 22050 per second last 0.1 s.
    EXPECT_NEAR(library.Find("UI_open")->Length(), 0.1, 1e-9);
    EXPECT_EQ(library.Find("Broken"), nullptr);
    EXPECT_EQ(library.Find("ui_open"), nullptr) << "names match exactly";
    // Only the broken wav is reported; the text file is passed over silently.
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_NE(Messages()[0].find("Broken.wav"), std::string::npos);

    // Loading again keeps the clips already made.
    EXPECT_EQ(library.LoadFolder("AudioClips")[1], clips[1]);
}

// Opening a folder reads headers only; each clip's samples are read once, when it is first used.
TEST_F(ClipFolderTest, ClipsAreReadOnFirstUseNotWhenTheFolderOpens) {
    Write("AudioClips/Music.wav", WavFile::Encode(Tone(22050, 2, 22050)));
    auto cut = WavFile::Encode(Tone(22050, 1, 2000));
    // After the 44-byte header, 556 of the promised 4000 data bytes remain. The header itself is
    // whole, so the clip is still listed and the damage shows only when it is read.
    cut.resize(600);  // the header promises more samples than the file holds
    Write("AudioClips/Cut.wav", cut);

    AudioAssetReader reader = AudioAssetReader::FromDirectory(Root.string());
    std::vector<std::string> wholeReads;
    // The capture copies the old function before the assignment replaces it, so the wrapper calls
    // the real reader and not itself. The list is held by reference and has to outlive the
    // library.
    reader.ReadBinary = [inner = reader.ReadBinary, &wholeReads](const std::string& path) {
        wholeReads.push_back(path);
        return inner(path);
    };
    AudioClipLibrary library(reader);
    const auto clips = library.LoadFolder("AudioClips");
    ASSERT_EQ(clips.size(), 2U);
    EXPECT_TRUE(wholeReads.empty());
    EXPECT_FALSE(library.Find("Music")->IsLoaded());

    // Asking for the length is the first use and causes the read; Channels then reuses it, so a
    // single read is recorded for both.
    EXPECT_NEAR(library.Find("Music")->Length(), 1.0, 1e-9);
    EXPECT_EQ(library.Find("Music")->Channels(), 2);
    EXPECT_EQ(wholeReads, std::vector<std::string>{"AudioClips/Music.wav"});
    EXPECT_TRUE(Messages().empty());

    // A file that turns out broken when read plays as silence, reported once.
    EXPECT_EQ(library.Find("Cut")->Sound().FrameCount(), 0U);
    // Asking again after the failed read must neither read nor report again: the counts below stay
    // at one message and two reads, one per clip.
    EXPECT_EQ(library.Find("Cut")->Length(), 0.0);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_NE(Messages()[0].find("Cut.wav"), std::string::npos);
    EXPECT_EQ(wholeReads.size(), 2U);
}

// Where the reader can name a clip's file, the clip's length and format come from the file's head and
// a player may stream it: measuring it reads no samples. A cut file is still read whole and reported.
TEST_F(ClipFolderTest, AClipWhoseFileIsKnownIsMeasuredFromItsHeadAndCanBeStreamed) {
    Write("AudioClips/Music.wav", WavFile::Encode(Tone(22050, 2, 22050)));
    auto cut = WavFile::Encode(Tone(22050, 1, 2000));
    cut.resize(600);
    Write("AudioClips/Cut.wav", cut);
    AudioAssetReader reader = AudioAssetReader::FromDirectory(Root.string());
    std::vector<std::string> wholeReads;
    reader.ReadBinary = [inner = reader.ReadBinary, &wholeReads](const std::string& path) {
        wholeReads.push_back(path);
        return inner(path);
    };
    reader.Locate = [this](const std::string& path) { return std::optional<fs::path>(Root / path); };
    AudioClipLibrary library(reader);
    ASSERT_EQ(library.LoadFolder("AudioClips").size(), 2U);

    const auto music = library.Find("Music");
    EXPECT_NEAR(music->Length(), 1.0, 1e-9);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_EQ(music->Frequency(), 22050);
    EXPECT_FALSE(music->IsLoaded());
    ASSERT_NE(music->File(), nullptr);
    EXPECT_EQ(music->File()->File, Root / "AudioClips/Music.wav");
    // Samples start after 12 bytes of RIFF header, a 24-byte format chunk and the 8-byte head of
    // the data chunk: 44 in all.
    EXPECT_EQ(music->File()->Layout.DataOffset, 44U);
    EXPECT_TRUE(wholeReads.empty());

    // The path can be located, yet no file is offered for streaming, because its data falls short
    // of what the header promises.
    EXPECT_EQ(library.Find("Cut")->File(), nullptr);
    EXPECT_EQ(library.Find("Cut")->Length(), 0.0);
    EXPECT_EQ(Messages().size(), 1U);
}

TEST_F(ClipFolderTest, PathsOutsideTheAssetFolderAreRefused) {
    Write("AudioClips/UI_open.wav", WavFile::Encode(Tone(22050, 1, 10)));
    // The reader is rooted in "AudioClips" itself, so the paths below lead to a file that exists.
    // They are refused for being a parent path or an absolute one, not because nothing is there.
    const auto reader = AudioAssetReader::FromDirectory((Root / "AudioClips").string());
    EXPECT_FALSE(reader.ReadBinary("../AudioClips/UI_open.wav").has_value());
    EXPECT_FALSE(reader.ReadBinary((Root / "AudioClips/UI_open.wav").string()).has_value());
    EXPECT_TRUE(reader.List("..").empty());
    EXPECT_TRUE(reader.ReadBinary("UI_open.wav").has_value());
}

// The game's own clips, as committed under assets/AudioClips.
TEST(GameClipsTest, TheClipsTheGameNamesAreInTheAssets) {
    AudioClipLibrary library(AudioAssetReader::FromDirectory(std::string(TAVLIN_SOURCE_DIR) + "/assets"));
    library.LoadFolder("AudioClips");
    for (const char* name : {"UI_open", "UI_close", "BackgroundLoop", "DogBark1", "DogBark2", "DogBark3",
                             "DogBark4", "MusicA", "MusicB", "MusicC"}) {
        const auto clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        // A clip that cannot be read has length 0, so this also proves that the file decodes.
        EXPECT_GT(clip->Length(), 0.1) << name;
    }
    EXPECT_GE(library.Find("BackgroundLoop")->Length(), 60.0);
}

TEST(AudioSystemTest, NoRealDeviceMeansTheRecordingBackend) {
    // CI sets SDL's dummy audio driver; make sure of it when run by hand too.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable must be set before this call, which chooses the backend.
    const auto backend = AudioSystem::CreateDefaultBackend();
    EXPECT_EQ(backend->Name(), "null");
}

}  // namespace
}  // namespace Engine

/*
 * Checks the conversion from decibels to linear volume, and the mixer parameters that are set and
 * read by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"

namespace Engine {
namespace {

TEST(AudioMixerTest, DecibelsBecomeLinearVolumeAndMinusEightyIsSilence) {
    // The linear value is 10^(dB / 20), so -20 dB gives 0.1. From -80 dB down it is cut to 0,
    // where the formula would still give 0.0001.
    const struct {
        float Db;
        float Linear;
    } cases[] = {{0.0F, 1.0F},           {-6.0F, 0.501187F}, {-20.0F, 0.1F}, {-40.0F, 0.01F},
                 {-79.0F, 0.000112202F}, {-80.0F, 0.0F},     {-120.0F, 0.0F}};
    for (const auto& c : cases)
        EXPECT_NEAR(DecibelsToLinear(c.Db), c.Linear, 1e-6F) << c.Db << " dB";
}

TEST(AudioMixerTest, ParametersAreClampedAndBadValuesRefused) {
    AudioMixer mixer("MainMixer");
    auto group = mixer.AddGroup("SFX");
    mixer.ExposeVolume("SoundVolume", group);
    int changes = 0;
    mixer.OnParameterChanged = [&](const std::string&, float) { ++changes; };

    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -200.0F));
    // Values outside -80 to 0 dB are accepted but stored as the nearest limit.
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -80.0F);
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", 12.0F));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0F);

    EXPECT_FALSE(mixer.SetFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0F);
    EXPECT_FALSE(mixer.SetFloat("NoSuchParameter", -10.0F));
    EXPECT_FALSE(mixer.GetFloat("NoSuchParameter").has_value());
    // Only the two accepted calls notify; the refused ones do not.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(mixer.FindGroup("SFX"), group);
    // The master group exists without having been added.
    EXPECT_EQ(mixer.FindGroup("Master"), mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
}

}  // namespace
}  // namespace Engine

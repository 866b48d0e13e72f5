/*
 * Checks how audio sources play, pause, loop, mix and report their spectrum. Sine builds a mono
 * clip in memory, MakeSource puts a clip on a new source, and Tick moves the manual clock and runs
 * frames. Positions can therefore be compared with exact times. Loudness is read from the source's
 * output tap or straight from the mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MediaTestSupport.h"
#include "platform/media/AudioSource.h"

using namespace Engine;
using namespace Engine::Media;
using MediaTest::MediaFixture;

namespace {

// The sample count is seconds * rate cut to a whole number, so 0.5 s at 48000 Hz gives 24000
// samples. The spectrum test depends on the default amplitude of 0.8.
AudioClipPtr Sine(double hz, double seconds, int rate = 48000, float amplitude = 0.8f) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    return AudioClip::FromSamples("sine", std::move(samples), 1, rate);
}

class AudioSourceTest : public MediaFixture {
protected:
    // The clip may be null, for a source that plays only one-shots.
    AudioSource* MakeSource(AudioClipPtr clip) {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
};

TEST_F(AudioSourceTest, TimeFollowsTheManualClockExactly) {
    struct Case {
        int clipRate;
        double step;
        int frames;
    };
    // Each case adds up to 1.5 s (12 * 0.125, 90 / 60, 3 * 0.5), so the position must not depend
    // on clip rate or step size. At 44100 Hz that is sample 66150.
    for (Case c : {Case{48000, 0.125, 12}, Case{44100, 1.0 / 60, 90}, Case{22050, 0.5, 3}}) {
        auto* source = MakeSource(Sine(440, 4, c.clipRate));
        source->Play();
        Tick(c.step, c.frames);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->timeAsDouble(), 1.5, 1e-9) << "clip rate " << c.clipRate;
        EXPECT_EQ(source->timeSamples(), static_cast<int>(1.5 * c.clipRate));
        source->Stop();
    }
}

TEST_F(AudioSourceTest, AClipThatEndsStopsItsSourceAtTheClipLength) {
    auto* source = MakeSource(Sine(440, 0.5));
    source->Play();
    // Four ticks reach 0.4 s of a 0.5 s clip. The next three go to 0.7 s, past the end, and the
    // position must stay at the clip length.
    Tick(0.1, 4);
    EXPECT_TRUE(source->isPlaying());
    Tick(0.1, 3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), source->clip()->length());
    // Playing again starts from the beginning.
    source->Play();
    Tick(0.1);
    EXPECT_NEAR(source->time(), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndPlayResumesIt) {
    auto* source = MakeSource(Sine(440, 3));
    source->Play();
    Tick(0.25, 2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A whole second passes while paused, and the position stays at 0.5 s.
    Tick(0.25, 4);
    EXPECT_NEAR(source->time(), 0.5, 1e-9);
    source->UnPause();
    Tick(0.25);
    EXPECT_NEAR(source->time(), 0.75, 1e-9);
    source->Pause();
    source->Play();  // resumes a paused source
    Tick(0.25);
    EXPECT_NEAR(source->time(), 1.0, 1e-9);
    source->Play();  // restarts a playing one
    Tick(0.25);
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    // Unlike Pause, Stop gives up the position.
    source->Stop();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndNeverStops) {
    auto* source = MakeSource(Sine(440, 1));
    source->SetLoop(true);
    source->Play();
    // Ten ticks make 2.5 s over a one-second clip: two full rounds and 0.5 s of the third.
    Tick(0.25, 10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-9);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeScales) {
    auto* source = MakeSource(Sine(1000, 2, 48000, 1.0f));
    float maxSeen = 0;
    source->SetOutputTap([&](const float* data, int frames) {
        // The tap gets interleaved stereo, so there are two floats for each frame.
        for (int i = 0; i < frames * 2; ++i) maxSeen = std::max(maxSeen, std::abs(data[i]));
    });
    source->SetVolume(0.25f);
    source->SetMute(true);
    source->Play();
    Tick(0.1, 3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->timeAsDouble(), 0.3, 1e-9);  // muted sources keep their place
    EXPECT_NEAR(maxSeen, 0.25f, 0.01f);              // the tap hears it before the mute
    std::vector<float> out(512);
    // Renders 256 stereo frames directly, without a tick. A 1000 Hz tone has a period of 48
    // samples at 48 kHz, so the block covers more than five periods and its peak is sure to be in
    // it.
    media->mixer().Render(out.data(), 256);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    source->SetMute(false);
    media->mixer().Render(out.data(), 256);
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.25f, 0.01f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEachOther) {
    auto* source = MakeSource(nullptr);
    float sum = 0;
    source->SetOutputTap([&](const float* data, int frames) {
        // Steps by two to look at the left channel only.
        for (int i = 0; i < frames * 2; i += 2) sum = std::max(sum, data[i]);
    });
    auto dc = AudioClip::FromSamples("dc", std::vector<float>(4800, 0.2f), 1, 48000);  // 0.1 s
    source->PlayOneShot(dc);
    source->PlayOneShot(dc);
    source->PlayOneShot(dc, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    Tick(0.05);
    // The three constant clips add up: 0.2 + 0.2 + 0.2 * 0.5 = 0.5.
    EXPECT_NEAR(sum, 0.5f, 1e-5);
    // Now 0.15 s have passed and the 0.1 s clips are over. With no main clip, the source stops
    // counting as playing.
    Tick(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SpectrumOfASinePeaksInItsBin) {
    // 128 bins over 0 .. 24 kHz: 187.5 Hz a bin.
    for (int bin : {4, 10, 37, 100}) {
        // The tone lies exactly on a multiple of the bin width, so its energy gathers in one bin:
        // bin 4 is 750 Hz and bin 100 is 18750 Hz.
        auto* source = MakeSource(Sine(bin * 187.5, 1.0));
        source->Play();
        Tick(0.1);
        std::vector<float> spectrum(128);
        source->GetSpectrumData(spectrum, 0, FFTWindow::Hamming);
        int best = static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
        EXPECT_EQ(best, bin);
        EXPECT_NEAR(spectrum[bin], 0.8f * 0.5f, 0.05f);
        // A window spreads a tone into the neighbouring bins; three bins up, less than a twentieth
        // of the peak may remain. The highest index read is 103, inside the 128 bins.
        EXPECT_LT(spectrum[bin + 3], spectrum[bin] * 0.05f);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, SpectrumOfAStoppedSourceIsSilent) {
    auto* source = MakeSource(Sine(1875, 1.0));
    source->Play();
    Tick(0.1);
    source->Stop();
    // One more frame runs after Stop before the spectrum is read, so the test makes no claim about
    // the moment of stopping itself.
    Tick(0.1);
    std::vector<float> spectrum(128);
    source->GetSpectrumData(spectrum, 0, FFTWindow::Hamming);
    EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsAndRewinds) {
    auto* source = MakeSource(Sine(440, 2));
    source->Play();
    Tick(0.5);
    source->SetClip(Sine(220, 2));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace

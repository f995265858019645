#ifndef TONESETTINGS_H
#define TONESETTINGS_H

#include "synth/WaveShapes.h"

class Modmod;

/// What a tone is played with: the main window's choices when it starts (the rate combo, the
/// waveform combo and the model of "synthèse"). The main window's tones and the interval list's
/// playback start from it (MainWindow::toneSettings(), AudioPlay::start()).
struct ToneSettings
{
    int sampleRate = 44100;         ///< Hz, one of kSampleRates
    int waveform = WaveShape::Sine; ///< WaveShape::Code, 0 … 5
    Modmod *model = nullptr;        ///< the model of WaveShape::Modal; not owned

    /// "synthèse" without a model: no tone can start.
    bool lacksModel() const { return waveform == WaveShape::Modal && !model; }
};

/// How AudioPlay::start() ended.
enum class ToneStart {
    Started,     ///< the tone sounds
    SilentModel, ///< the model gives no sound at the frequency (Generator::silent())
    NoOutput,    ///< the output did not start: no sound server, no device, a format it refuses
};

#endif

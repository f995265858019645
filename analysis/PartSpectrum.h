#ifndef ANALYSIS_PARTSPECTRUM_H
#define ANALYSIS_PARTSPECTRUM_H

#include "analysis/SoundPart.h"
#include "analysis/SpectrumPeaks.h"

#include <vector>

namespace analysis {

/// The magnitude spectrum of a part of a sound, as the "Partiels" window draws it under the
/// partials it found.
struct PartSpectrum
{
    /// The most samples of the part transformed (from its start): 2^18, 5.9 s at 44100 Hz.
    static constexpr long kMaxLength = kMaxDrawn;

    double binHz = 0; ///< Hz between two neighbouring values
    /// The level of bins 0 … L/2, dB below the strongest (which is 0 dB); empty for an empty part.
    std::vector<double> levelsDb;

    /// The part (kept within the n samples) through a Hann window, zero-padded to the next power
    /// of two, at most kMaxLength samples of it (spectrumLevels); empty for fewer than 4 samples
    /// or silence.
    static PartSpectrum of(const double *samples, long n, double rate, SoundPart part);

    /// What a drawing `columns` wide shows of 0 … topHz: the highest level of the bins whose
    /// frequency falls in each of the columns' equal bands, and for a band narrower than a bin
    /// the level of the bin nearest its centre; −infinity where there is no bin (beyond the
    /// spectrum, or an empty one).
    std::vector<double> columnPeaks(int columns, double topHz) const;

    /// The highest frequency a drawing of the spectrum shows, Hz: a tenth more than the highest
    /// of frequencies (the partials and the target's positions), at least 200 Hz, at most the
    /// spectrum's top (rate / 2).
    double drawnTop(const std::vector<double> &frequencies) const;
};

} // namespace analysis

#endif

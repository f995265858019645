#ifndef PRECISEDETECTOR_H
#define PRECISEDETECTOR_H

#include "fft/RealFft.h"
#include "fft/Table.h"
#include "tuner/HarmonicFit.h"
#include "tuner/SpectralPeaks.h"

#include <QtGlobal>

#include <memory>

/// The tuner's fourth method, "Précise" (methode 3): the fundamental of N signed 16-bit samples
/// to a small fraction of a cent, from the harmonic structure of the sound as a whole, free of
/// octave errors. Four stages, on the samples less their mean:
///
/// 1. The period, by the normalised square difference function
///      n(τ) = 2·Σ x[j]·x[j+τ] / Σ (x[j]² + x[j+τ]²),   j = 0 … N−1−τ,
///    which is 1 − d(τ)/m(τ) for the squared difference d(τ) of YIN (de Cheveigné & Kawahara,
///    "YIN, a fundamental frequency estimator for speech and music", JASA 111(4), 2002) normalised
///    by the energy of the overlap (McLeod & Wyvill, "A smarter way to find pitch", ICMC 2005).
///    Its sums come from a zero-padded 2N-point transform and a second one of its power
///    spectrum (the Wiener–Khinchin relation). The highest point of each positive lobe after the
///    lobe of lag 0 is a key maximum, placed between lags by the parabola through its three lags;
///    1 − n there is what the period leaves unrepeated. The period is the first key maximum that
///    leaves at most kKeyRatio times the least of them plus kKeyMargin, and repeats at kClarity
///    or more (after a best that repeats poorly the bound is loose, and lets in short lags where
///    the sound hardly repeats): twice the period, which repeats as well, never wins, and half of
///    it only when the sound nearly repeats there — a low string whose odd partials are weak
///    leaves a few percent at half its period, against a few thousandths at its period, which the
///    fixed share of McLeod's rule (0.9 of the highest) took for a repetition.
/// 2. The fundamental, from the partials present (PartialSeries): the peaks of the Hann-windowed
///    spectrum (SpectralPeaks) are read as the harmonics h·f0·√(1 + B·h²) of the candidates
///    around the period's frequency, and the fundamental is their common period: the highest
///    candidate that explains the peaks nearly as well as the best, then one of its subharmonics
///    when their new harmonics stand out as partials. A weak fundamental whose partials 3 and 5
///    are there reads the fundamental; a dominant third partial does not read as the note; a
///    missing fundamental reads right. This needs the harmonics kLeastSpacing bins (of fech/N Hz)
///    apart or more; below that (a low note in a short buffer) the period decides.
/// 3. The frequency: the least-squares fit of a constant and the harmonics 1 … L of that
///    fundamental to the samples, over f0 and B (HarmonicFit, the maximum likelihood estimate in
///    white noise, which reaches the Cramér–Rao bound of harmonic signals: Christensen &
///    Jakobsson, "Multi-Pitch Estimation", 2009). Every partial weighs by its strength, so that no
///    line a sideband takes over drags the reading, and the upper partials carry a low note whose
///    fundamental spans few bins. L: the highest harmonic a peak stands for, or the harmonics up
///    to the frequency below which 99 % of the power lies when the partials are not resolved; at
///    most HarmonicFit::kMaxHarmonics. B is kept as far as the partials show it: in full when it
///    lies kStiffScore standard deviations or more from 0, not at all below kHarmonicScore, in
///    proportion between (a smooth step, so that the reading does not jump when a string's
///    stiffness comes and goes in the noise); the fit's f0 is then the least-squares one for that
///    B. The reading is the first partial, f0·√(1 + B).
/// 4. A pitch that moves. The fit of steady partials over the whole buffer is the best there is
///    for a steady sound, and a poor one for a sound whose pitch moves within the buffer (a
///    vibrato, a bow's or a voice's wavering, a chorus of voices): a steady sinusoid fitted to an
///    upper partial that a vibrato spreads over several bins settles on one line or another of
///    its spectrum, and the buffer's ends weigh as much as its middle, so that the reading follows
///    the sound's edges. The pitch about the middle of the buffer is therefore fitted again, the
///    squared errors weighted by a Blackman–Harris window, from the period's frequency (which a
///    vibrato hardly moves: stage 1 sums the products of every lag over the buffer) when it
///    stands for the fundamental decided, from the steady fit otherwise:
///    - when the harmonics lie kLeastSubBins bins of a sub-window apart or more, by kSubWindows
///      fits across a span of the buffer's middle that holds a fixed number of periods, between
///      N/2 and N samples (the number halving where the period's frequency crosses a quarter tone
///      below an A, kSpanBoundary), each over a kSubWindowShare-th of the span: the fundamental
///      alone (the two lowest partials below kFundamentalSubBins, where a weak fundamental
///      misleads), within kSubWindowCents of the period, the readings averaged with the weights
///      of a Hann window. A sub-window is short enough for a vibrato to leave its partial one
///      peak, where over the whole buffer a wide vibrato's fundamental shows two, one at each end
///      of its swing, and the fit took one or the other; and a note and the same note played
///      faster by a ratio give readings in that ratio, where a span of samples would hold more
///      of the faster note's vibrato (at N = 8192 a violin's E5 and its copies shifted by sox
///      read their shift within 0.85 cent in every frame and 0.004 cent in the median, where the
///      lines of its vibrato that the fit took put up to 14 cents between them);
///    - otherwise (a low note) by the fit of the kMovingHarmonics lowest partials over the whole
///      buffer, within kMovingReach bins of the start: a chorus of voices a little apart holds a
///      best fit wherever their beats leave the middle of the buffer, and a bin at the second
///      partial let a choir's C3 read up to 80 cents from its period, frame after frame, at
///      N = 4096 (half a bin: 35 cents at most there, 18 at N = 8192).
///    The two fits are compared as Hausman compares an efficient estimate with a robust one
///    (J. A. Hausman, Econometrica 46(6), 1251–1271, 1978): their difference over its standard
///    deviation in the noise of the spectrum (its median power) stays within a few units for a
///    steady sound, and reaches hundreds when the pitch moves. The reading is the steady fit up
///    to kSteadyScore standard deviations, the windowed one from kMovingScore, a smooth blend
///    between; the windowed fit needs the harmonics kLeastBins apart or more (blended in over
///    kBinsRamp more bins), and holds the B of the steady fit.
///
/// Range: periods of kHighestFrequency … kLowestFrequency Hz, and at most 2N/3 samples (so that
/// the overlap keeps a third of the buffer): see lowestFrequency() and highestFrequency().
/// No pitch (0 Hz): silence, a constant, a highest key maximum below kClarity (noise, or no
/// periodicity), or a period outside the range.
///
/// Cost, N = 8192: three transforms of 2N points, a few dozen passes over the peaks, a dozen
/// Gauss–Newton steps of N samples by up to 12 partials, and the few steps of the fits of a
/// moving pitch: under half a millisecond on a generated tone, 0.6 ms in the median on a real
/// note and 0.9 ms in the 95th percentile (bench_pitch, bench_realnotes).
///
/// Every window type of the tuner gives the same result: the method brings its own window.
class PreciseDetector
{
public:
    static constexpr int kMinPoints = 64;
    static constexpr int kMaxPoints = 8192;
    static constexpr double kLowestFrequency = 25.0;   ///< Hz: below B0 (30.9 Hz) of a five-string bass
    static constexpr double kHighestFrequency = 5000.0; ///< Hz, as the autocorrelation (fech/5000 lags)
    /// Samples: a shorter period samples n(τ) too coarsely to show its peak (at 44100 Hz the
    /// limit is fech/5000 = 8 samples anyway; at 22050 Hz it stops the range at 2756 Hz).
    static constexpr int kShortestPeriod = 8;
    static constexpr double kKeyRatio = 3.0;     ///< times the least unrepeated share of a key maximum
    static constexpr double kKeyMargin = 0.02;   ///< plus this share
    static constexpr double kClarity = 0.6;      ///< least highest key maximum of a pitched sound, and least period
    static constexpr double kPowerShare = 0.99;  ///< of the spectrum, below the last partial fitted
    static constexpr double kHarmonicScore = 3.0; ///< B at or below this many standard deviations: 0
    static constexpr double kStiffScore = 6.0;    ///< B at or above this many: kept in full
    static constexpr int kMovingHarmonics = 2;   ///< partials of the fit of a moving pitch
    static constexpr double kMovingReach = 0.5;  ///< bins (at its highest partial) it may move from its start
    /// Hz: the span of the sub-windows is N where the period's frequency is this times a power of
    /// two, and shrinks in proportion to the period up to the next one (a quarter tone below an A
    /// of 440 Hz: between two notes of the tempered scale).
    static constexpr double kSpanBoundary = 427.47;
    static constexpr int kSubWindows = 5;          ///< fits across the span
    static constexpr double kSubWindowShare = 3.0; ///< the span over the length of each
    static constexpr double kLeastSubBins = 10.0;  ///< bins of a sub-window between harmonics, for the sub-windows
    static constexpr double kFundamentalSubBins = 20.0; ///< and for the fundamental alone in each
    static constexpr double kSubWindowCents = 50.0; ///< how far each may move from the period
    /// The fundamental alone only when its peak stands at this share of the strongest's height or
    /// more (20 dB below it): a missing or faint one is the noise's.
    static constexpr double kWeakFundamental = 0.1;
    static constexpr double kSteadyScore = 8.0; ///< standard deviations: the steady fit stands
    static constexpr double kMovingScore = 16.0; ///< the fit of a moving pitch replaces it
    static constexpr double kLeastBins = 6.0;    ///< harmonics closer: the steady fit only
    static constexpr double kBinsRamp = 4.0;     ///< bins from the steady fit to the blend

    PreciseDetector();
    ~PreciseDetector();
    PreciseDetector(const PreciseDetector &) = delete;
    PreciseDetector &operator=(const PreciseDetector &) = delete;

    /// Builds the work arrays, the window and the transforms for nbPoints samples (a power of two,
    /// kMinPoints … kMaxPoints). Cheap when nbPoints has not changed, so it may run before every
    /// estimate. False, leaving nothing prepared, for another nbPoints.
    bool prepare(int nbPoints);

    /// Releases the work arrays and the transforms.
    void release();

    /// The fundamental of the nbPoints() samples at fech Hz, in Hz; 0 for no pitch, for fech <= 0,
    /// or without prepare().
    float estimate(const qint16 *samples, int fech);

    int nbPoints() const { return m_nbPoints; }

    /// The height of n(τ) at the period of the last estimate, between lags, 0 … 1 (1: the signal
    /// repeats exactly); 0 when the last estimate found no key maximum.
    double clarity() const { return m_clarity; }
    /// The frequency of stage 1 alone in the last estimate, Hz (0 without a period).
    double periodFrequency() const { return m_periodFrequency; }
    /// The partials fitted in the last estimate (0 when no fit was made: the reading is then the
    /// fundamental of stage 2, or the period's).
    int harmonics() const { return m_harmonics; }
    /// The inharmonicity B of the last reading (0 for a harmonic series).
    double inharmonicity() const { return m_inharmonicity; }

    /// The frequencies the method can detect with nbPoints samples at fech Hz (0 for fech <= 0 or
    /// nbPoints < kMinPoints): the longest period is min(2·nbPoints/3, fech/kLowestFrequency)
    /// samples, the shortest max(kShortestPeriod, fech/kHighestFrequency) samples (whole samples,
    /// rounded down).
    static double lowestFrequency(int nbPoints, int fech);
    static double highestFrequency(int nbPoints, int fech);

private:
    static int shortestLag(int fech);
    static int longestLag(int nbPoints, int fech);
    /// Stage 1: the period in samples, between samples; 0 without one. Fills m_nsdf.
    double period(int fech);
    /// Stages 2 and 3 from the period's frequency fc (Hz): the reading, Hz.
    double fundamental(double fc, int fech);
    /// Samples (even, N/2 … N) of the span of the sub-windows, about the middle of the buffer,
    /// for a period of that frequency (Hz): proportional to the period between two frequencies
    /// kSpanBoundary·2^k.
    int movingSpan(double periodFrequency) const;
    /// Stage 4's fundamental about the middle of the buffer, radians per sample, from start
    /// (radians per sample: the period's fundamental when fromPeriod, the steady fit's otherwise)
    /// with the inharmonicity b held; 0 when a fit fails. *variance: its variance in white noise
    /// of noiseVariance per sample, (radians per sample)².
    double movingPitch(double start, double b, bool fromPeriod, int fech, double noiseVariance, double *variance);
    /// Whether the peaks of the spectrum hold the fundamental (Hz) at kWeakFundamental of the
    /// strongest's height or more.
    bool fundamentalStands(double fundamental) const;
    /// Bins of a length of samples that move a frequency (Hz) by that many cents.
    static double reachBins(double frequency, double cents, int length, int fech);

    int m_nbPoints = 0;
    double m_clarity = 0.0;
    double m_periodFrequency = 0.0;
    int m_harmonics = 0;
    double m_inharmonicity = 0.0;
    fft::Table<double> m_x;        ///< the samples less their mean (N)
    fft::Table<double> m_padded;   ///< x then N zeros, and later the power spectrum folded (2N)
    fft::Table<double> m_spectrum; ///< output of the 2N-point transform (2N)
    fft::Table<double> m_nsdf;     ///< n(τ), τ = 0 … N
    std::unique_ptr<fft::RealFft<double>> m_fftDouble; ///< 2N points
    SpectralPeaks m_peaks;
    HarmonicFit m_fit;    ///< the steady fit
    HarmonicFit m_moving; ///< the fit of a pitch that moves, over the buffer
    HarmonicFit m_sub;    ///< and over each sub-window
};

#endif

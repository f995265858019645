#include "synth/SyntheseSave.h"

#include "synth/Modmod.h"
#include "synth/Oscil.h"
#include "synth/Sample16.h"
#include "synth/ShapePhase.h"
#include "synth/WavFile.h"
#include "synth/WaveShapes.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kWindowCounterMax = 32767;     // the measuring window's 16-bit counter
constexpr int kRingChunk = 4096;             // samples rendered per call of the bank
constexpr int kWriteChunk = 1 << 16;         // samples rendered per write to the file

// A float as an int, truncated toward zero and clamped; NaN gives 0.
int truncatedInt(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(v);
}

// Number of samples of a rendering, rounded half away from zero; −1 when it is not a number a
// WAV file can hold.
qint64 sampleCount(float duree, float freqEch)
{
    const float n = std::round(duree * freqEch);
    if (!(n >= 0.0f))
        return -1;
    if (n > float((std::numeric_limits<qint32>::max() - WavFile::kHeaderBytes) / 2 - 1024))
        return -1;
    return qint64(n);
}

// Window over which the modal peak is measured: ⌈1.5·freqEch/freq⌉ samples, counted by a 16-bit
// counter, so at most 32767 (below 1.5·freqEch/32767 Hz the window stops there instead of
// wrapping around).
int measuringWindow(float freqEch, float freq)
{
    const float w = 1.5f * freqEch / freq;
    if (!(w > 0.0f))
        return 0;
    if (w >= float(kWindowCounterMax))
        return kWindowCounterMax;
    return int(std::ceil(w));
}

void renderShape(int forme, float freq, float freqEch, short *donnees, int n)
{
    if (forme == WaveShape::Sine) {
        Oscil oscil;
        oscil.freq = freq;
        oscil.amort = 0.0f;
        oscil.freqEch = freqEch;
        const float theta = float(2.0 * M_PI) * freq / freqEch;
        oscil.oscilSynth(0.0f, -theta, n, donnees);
        return;
    }
    if (!isPeriodicShape(forme)) {
        std::fill(donnees, donnees + n, short(0));
        return;
    }
    ShapePhase phase(freq, freqEch);
    for (int k = 0; k < n; ++k)
        donnees[k] = toSample16(fileValue(forme, phase.nextFraction()));
}

// Steps the bank over samples [from, to) of donnees, each gain·output saturated to 16 bits;
// returns the largest |gain·output| met.
float ringInto(Modmod *modele, float gain, short *donnees, int from, int to)
{
    float pic = 0.0f;
    float sortie[kRingChunk];
    for (int start = from; start < to; start += kRingChunk) {
        const int m = std::min(kRingChunk, to - start);
        modele->actualiseBloc(sortie, m);
        pic = std::max(pic, scaleToSamples16(sortie, m, gain, donnees + start));
    }
    return pic;
}

} // namespace

bool syntheseSave(float freq, float duree, int forme, float freqEch, const QString *fichier, QString *erreur)
{
    const qint64 n = sampleCount(duree, freqEch);
    if (!fichier || n < 0)
        return false;
    try {
        std::unique_ptr<short[]> donnees(new short[static_cast<size_t>(n)]);
        renderShape(forme, freq, freqEch, donnees.get(), int(n));
        QString commentaire = QStringLiteral("Fondamental Frequency : ")
                              + QString::number(double(freq), 'g', 6)
                              + QStringLiteral(" Wave Shape %1").arg(forme);
        const FileResult<> written = WavFile::write(*fichier, int(n), freqEch, donnees.get(), &commentaire);
        if (!written && erreur)
            *erreur = written.reason();
        return written.ok();
    } catch (const std::bad_alloc &) {
        return false;
    }
}

float syntheseSave(float freq, float duree, Modmod *modele, float freqEch, const QString *fichier,
                   int volumeDb, bool *ecrit, QString *erreur)
{
    if (ecrit)
        *ecrit = false;
    const qint64 n = sampleCount(duree, freqEch);
    if (!modele || !fichier || n < 0)
        return 0.0f;

    const float gain = float(25000.0 * std::pow(10.0, volumeDb / 20.0));
    QString commentaire = QStringLiteral("Frequence Fondamentale : ")
                          + QString::number(double(freq), 'g', 6);

    modele->normalise(float(std::sqrt(2.0 * M_PI * double(freq))));
    modele->initialiseImp(freqEch);
    modele->oscils(freq, truncatedInt(freqEch));

    const int fenetre = measuringWindow(freqEch, freq);
    std::vector<short> head(static_cast<size_t>(fenetre));
    const float pic = ringInto(modele, gain, head.data(), 0, fenetre);
    if (pic > kSaturationPeak)
        return pic;

    // Past the window nothing more is decided: the samples go to the file as they are made.
    WavWriter writer(*fichier);
    if (writer.begin(n, freqEch, &commentaire)) {
        bool ok = writer.append(head.data(), std::min<qint64>(n, fenetre));
        std::vector<short> bloc(kWriteChunk);
        for (qint64 start = fenetre; start < n && ok; start += kWriteChunk) {
            const int m = int(std::min<qint64>(kWriteChunk, n - start));
            ringInto(modele, gain, bloc.data(), 0, m);
            ok = writer.append(bloc.data(), m);
        }
    }
    const FileResult<> written = writer.commit();
    if (!written && erreur)
        *erreur = written.reason();
    if (ecrit)
        *ecrit = written.ok();
    return pic;
}

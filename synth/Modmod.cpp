/*
 * A bank of damped modal resonators, each with a frequency ratio, a damping and a weight. The
 * usual order is normalise for the weights, initialiseImp for the start state, then oscils to
 * build per-mode coefficients for a fundamental and count the modes below the rate limit. After
 * that, actualise (one sample) or actualiseBloc (a block through ringModes) advance the shared
 * states etat1 and etat2 and sum the weighted outputs.
 */
#include "synth/Modmod.h"

#include "base/Diagnostics.h"
#include "synth/RingKernel.h"

#include <QDebug>

#include <cmath>

// A negative count or any null array gives an empty bank with zero-length state arrays.
Modmod::Modmod(int nbMod, float *freq, float *amort, float *poids)
    : nbMod(nbMod), freq(freq), amort(amort), poids(poids)
{
    if (this->nbMod < 0 || !freq || !amort || !poids)
        this->nbMod = 0;
    etat1.reset(new float[this->nbMod]());
    etat2.reset(new float[this->nbMod]());
    oscil.reset(new Oscil[this->nbMod]);
}

void Modmod::normalise(float g)
{
    // A zero or invalid norm would leave weights that no later normalisation can restore, in a
    // bank that every later synthesis shares.
    if (!(g > 0.0f) || !std::isfinite(g))
        return;
    // Example: weights {3, 4} with g = 10 give s = 5 and become {6, 8}.
    double somme = 0.0;
    for (int i = 0; i < nbMod; ++i)
        somme += double(poids[i]) * double(poids[i]);
    const double s = std::sqrt(somme);
    if (!(s > 0.0) || !std::isfinite(s))
        return;
    for (int i = 0; i < nbMod; ++i)
        poids[i] = float(double(poids[i]) * double(g) / s);
}

void Modmod::initialiseImp(float fe)
{
    for (int i = 0; i < nbMod; ++i) {
        etat1[i] = 0.0f;
        etat2[i] = 0.0f;
    }
    // With a rate of zero, a negative rate or NaN, the states stay zero and the bank stays silent.
    if (!(fe > 0.0f))
        return;
    for (int i = 0; i < nbMod; ++i) {
        const double omega = 2.0 * M_PI * double(freq[i]);
        // sin(ω/fe)/ω tends to 1/fe as ω goes to 0, which is the value used at a zero frequency.
        const double sinc = omega != 0.0 ? std::sin(omega / fe) / omega : 1.0 / fe;
        // etat2 holds the sample before the strike and etat1 stays zero, so the first step starts
        // the ring.
        etat2[i] = float(-std::exp(-double(amort[i]) / fe) * double(poids[i]) * sinc);
    }
}

void Modmod::oscils(float fond, int fe)
{
    nbActif = 0;
    for (int i = 0; i < nbMod; ++i)
        oscil[i] = Oscil();
    // Damping is recomputed from the polynomial before the coefficients that depend on it are
    // built.
    if (typeAmort == 1)
        calcAmort(fond);

    const float limite = 0.48f * float(fe);
    for (int i = 0; i < nbMod; ++i) {
        const float f = fond * freq[i];
        // The scan stops at the first mode at or above 0.48·fe, and later modes are dropped even
        // if they are lower. At 44100 Hz the limit is 21168, so fond 1000 with ratio 22 stops
        // there.
        if (!(f < limite))
            break;
        oscil[i].freq = f;
        oscil[i].amort = amort[i];
        oscil[i].freqEch = float(fe);
        oscil[i].oscilFilt();
        ++nbActif;
    }
}

void Modmod::calcAmort(float fond)
{
    for (int i = 0; i < nbMod; ++i) {
        const float f = fond * freq[i];
        float valeur = 0.0f;
        float puissance = 1.0f;
        // Horner-free polynomial in f: coeffs {a, b, c} give a + b·f + c·f².
        for (const float c : qAsConst(coeffs)) {
            valeur += c * puissance;
            puissance *= f;
        }
        amort[i] = valeur;
        qCDebug(synthLog) << "fond " << fond << "mode " << i << " amort " << valeur;
    }
}

void Modmod::actualise(float *sortie)
{
    float somme = 0.0f;
    // Only active modes step; the states of the others keep their values.
    for (int i = 0; i < nbActif; ++i) {
        const float y = oscil[i].c1 * etat1[i] + oscil[i].c2 * etat2[i];
        etat2[i] = etat1[i];
        etat1[i] = y;
        somme += poids[i] * y;
    }
    *sortie = somme;
}

void Modmod::actualiseBloc(float *sortie, int n)
{
    // Performs the same recurrence as actualise, n samples at once, on the same states.
    ringModes(oscil.get(), poids.get(), etat1.get(), etat2.get(), nbActif, sortie, n);
}

/*
 * Steps the resonator bank through a vector kernel or the plain loop. It handles empty input first
 * and holds flush-to-zero only for the duration of the call.
 */
#include "synth/RingKernel.h"

#include "synth/RingKernels.h"

#include <xmmintrin.h>

#include <algorithm>

namespace {

// The reference path: each sample steps every mode in index order and sums the weighted outputs.
void plainRing(const Oscil *oscil, const float *poids, float *etat1, float *etat2, int nbModes,
               float *sortie, int n)
{
    for (int k = 0; k < n; ++k) {
        float somme = 0.0f;
        for (int i = 0; i < nbModes; ++i) {
            const float y = oscil[i].c1 * etat1[i] + oscil[i].c2 * etat2[i];
            etat2[i] = etat1[i];
            etat1[i] = y;
            somme += poids[i] * y;
        }
        sortie[k] = somme;
    }
}

} // namespace

void ringModes(const Oscil *oscil, const float *poids, float *etat1, float *etat2, int nbModes,
               float *sortie, int n, Simd simd)
{
    if (n <= 0)
        return;
    // With no modes the output is silence, and no state is touched.
    if (nbModes <= 0) {
        std::fill(sortie, sortie + n, 0.0f);
        return;
    }
    const unsigned int mxcsr = _mm_getcsr();
    _mm_setcsr(mxcsr | 0x8040); // flush to zero, subnormal inputs as zero
    switch (usableSimd(simd)) {
    case Simd::Avx2:
        ringkernels::avx2::ringBlocks(oscil, poids, etat1, etat2, nbModes, sortie, n);
        break;
    case Simd::Sse2:
        ringkernels::sse2::ringBlocks(oscil, poids, etat1, etat2, nbModes, sortie, n);
        break;
    default:
        plainRing(oscil, poids, etat1, etat2, nbModes, sortie, n);
        break;
    }
    // Restores the caller's floating-point mode, so the flushing does not leak past this call.
    _mm_setcsr(mxcsr);
}

#ifndef ZIBTEST_BANKS_H
#define ZIBTEST_BANKS_H

// Modal banks for tests (header only: include it from tests that link zib_synth).

#include "synth/Modmod.h"

#include <memory>
#include <vector>

namespace zibtest {

/// A bank owning copies of the given arrays, allocated as the model editor allocates them.
inline std::unique_ptr<Modmod> bank(const std::vector<float> &ratios, const std::vector<float> &dampings,
                                    const std::vector<float> &weights)
{
    const int n = int(ratios.size());
    float *f = new float[n];
    float *a = new float[n];
    float *p = new float[n];
    for (int i = 0; i < n; ++i) {
        f[i] = ratios[i];
        a[i] = dampings[i];
        p[i] = weights[i];
    }
    return std::make_unique<Modmod>(n, f, a, p);
}

/// Undamped modes of weight 1.
inline std::unique_ptr<Modmod> bank(const std::vector<float> &ratios)
{
    return bank(ratios, std::vector<float>(ratios.size(), 0.f), std::vector<float>(ratios.size(), 1.f));
}

/// One undamped mode: it rings with an amplitude of about 1/ratio, a pure sine at the fundamental times ratio.
inline std::unique_ptr<Modmod> singleMode(float ratio = 1.f)
{
    return bank({ratio});
}

} // namespace zibtest

#endif

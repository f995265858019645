/*
 * Registers, at most once for each Site bit, an on_exit handler that flushes the C streams, runs
 * LeakSanitizer's check in sanitized builds, and then leaves through _exit, so no later destructor
 * runs.
 */
#include "base/AudioTeardown.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZIB_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIB_LEAK_CHECK 1
#endif
#endif

#ifdef ZIB_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

void endBeforeTheBackEnds(int status, void *)
{
    std::fflush(nullptr);
#ifdef ZIB_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    _exit(status);
}

} // namespace

void AudioTeardown::guard(Site site)
{
    // The user-interface thread alone makes sound objects.
    static int guarded = 0;
    // guarded is a bit set of Site values, so a second guard for the same site registers nothing.
    if (guarded & site)
        return;
    guarded |= site;
    on_exit(endBeforeTheBackEnds, nullptr);
}

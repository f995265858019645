#ifndef AUDIOTEARDOWN_H
#define AUDIOTEARDOWN_H

/// Ends the process before the sound back-end's own teardown.
///
/// Qt's PulseAudio back-end closes its connection to the sound server from the process's static
/// destructors, without holding the lock of the thread that reads the server's messages. A
/// message that arrives meanwhile (the sink going idle once the last tone stopped, any other
/// program's stream) is then dispatched through the freed connection, and libpulse aborts the
/// process at exit ("pa_pdispatch_run" assertion) — after the user closed the window, or after a
/// test passed. Nothing is left for those destructors to do that the system does not do
/// itself: every file is written and closed by then, and the server sees the socket close.
///
/// guard(site) is called right after a sound object of that site is made (its back-end exists
/// from then on). It registers, once a site, an exit handler; exit handlers run in the reverse
/// order of their registration, so this one runs before the destructors of the back-ends made
/// so far. It flushes the C streams, makes LeakSanitizer's check where it runs (that check is an
/// exit handler itself, registered at start-up), and ends the process with exit()'s status.
class AudioTeardown
{
public:
    enum Site { Playback = 1, Capture = 2, SoundFile = 4 };

    static void guard(Site site);
};

#endif

#include "base/Diagnostics.h"

// QtInfoMsg: debug lines are dropped unless a logging rule turns them on.
Q_LOGGING_CATEGORY(tunerLog, "zib.tuner", QtInfoMsg)
Q_LOGGING_CATEGORY(synthLog, "zib.synth", QtInfoMsg)
Q_LOGGING_CATEGORY(intervalsLog, "zib.intervals", QtInfoMsg)

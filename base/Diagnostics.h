#ifndef DIAGNOSTICS_H
#define DIAGNOSTICS_H

#include <QLoggingCategory>

// The program's diagnostic lines, by subsystem. They are debug lines, off unless the user turns
// them on, so that the terminal stays quiet: the tuner writes some twenty a second and a
// synthesis one a mode. Turned on with Qt's logging rules, e.g.
//   QT_LOGGING_RULES="zib.tuner.debug=true" zib
//   QT_LOGGING_RULES="zib.*.debug=true" zib

/// "zib.tuner": the capture, the analyser and the detectors.
Q_DECLARE_LOGGING_CATEGORY(tunerLog)
/// "zib.synth": the modal synthesis (damping of each mode, the shapes of a physical model).
Q_DECLARE_LOGGING_CATEGORY(synthLog)
/// "zib.intervals": the interval list dialog's tree.
Q_DECLARE_LOGGING_CATEGORY(intervalsLog)

#endif

#ifndef STOREDSETTINGS_H
#define STOREDSETTINGS_H

#include <QStringList>
#include <QVariant>

class QWidget;

/// What the windows remember between runs, in Qt's settings store (QSettings under the
/// organisation and application names main() gives: on Linux ~/.config/zib/zib.conf).
///
/// Every key is listed here, and every value is read back through a reader that checks it: a
/// value the control cannot take (an index out of range, a rate not offered, a folder that no
/// longer exists, text where a number belongs) is ignored and the control keeps its default, so
/// that an edited or an old file never puts a window in a state it could not reach itself. An
/// empty store gives every window as it opens without one.
namespace StoredSettings {

namespace Key {
// The tuner (AccordeurDlg).
inline constexpr char tunerMethod[] = "tuner/method";    ///< index of "Méthode", 0 … 3
inline constexpr char tunerPoints[] = "tuner/points";    ///< number of points, as offered: "8192"
inline constexpr char tunerWindow[] = "tuner/window";    ///< index of "Fenêtre", 0 … 3
inline constexpr char tunerDevice[] = "tuner/device";    ///< the input device's name
// The main window (Diapason).
inline constexpr char reference[] = "main/a4";           ///< A4 in Hz, 430 … 450
inline constexpr char waveform[] = "main/waveform";      ///< index of the waveform combo
inline constexpr char sampleRate[] = "main/sampleRate";  ///< in Hz, as offered: "44100"
inline constexpr char duration[] = "main/duration";      ///< of a saved tone, seconds, as typed
// The folders of the file prompts.
inline constexpr char savedSounds[] = "folders/savedSounds";  ///< "Sauv. Fréq 1" and "Sauv. Fréq 2"
inline constexpr char playedSounds[] = "folders/playedSounds"; ///< "Ecouter Fichier"
inline constexpr char intervalLists[] = "folders/intervalLists"; ///< the list dialog's "Ouvrir" and "Enregistrer"
inline constexpr char scales[] = "folders/scales";             ///< its "Importer…" and "Exporter…"
inline constexpr char charts[] = "folders/charts";             ///< the temperament chart's CSV
inline constexpr char melodies[] = "folders/melodies";         ///< the melody editor's files, MIDI included
inline constexpr char models[] = "folders/models";             ///< the model editor's "Ouvrir" and "Enregistrer"
inline constexpr char analysedSounds[] = "folders/analysedSounds"; ///< the partials window's "Ouvrir un son…"
inline constexpr char partialTables[] = "folders/partialTables";   ///< its "Enregistrer CSV…"
// Where each window was on the screen, and its size (QWidget::saveGeometry).
inline constexpr char mainPlace[] = "windows/main";
inline constexpr char tunerPlace[] = "windows/tuner";
inline constexpr char listPlace[] = "windows/intervalList";
inline constexpr char melodyPlace[] = "windows/melody";
inline constexpr char modelPlace[] = "windows/model";
inline constexpr char partialsPlace[] = "windows/partials";
} // namespace Key

/// The value stored under key; an invalid QVariant when there is none.
QVariant value(const char *key);
/// Stores value under key.
void store(const char *key, const QVariant &value);

/// The index stored under key when it is a whole number in [0, count); otherwise fallback.
int index(const char *key, int count, int fallback);
/// The text stored under key when it is one of offered; otherwise fallback.
QString choice(const char *key, const QStringList &offered, const QString &fallback);
/// The number stored under key when it is one within [lowest, highest]; otherwise fallback.
double number(const char *key, double lowest, double highest, double fallback);
/// The folder stored under key when it still exists; otherwise fallback.
QString folder(const char *key, const QString &fallback);

/// Puts window where it was, with the size it had, when one like it was last hidden (as
/// QWidget::restoreGeometry does: within the screens there are now, and within the window's own
/// least and largest sizes), and stores that place under key each time window is hidden. Call it
/// once the window is built. Nothing stored, or what restoreGeometry refuses: the window keeps the
/// place and size it has.
void rememberGeometry(QWidget *window, const char *key);

} // namespace StoredSettings

#endif

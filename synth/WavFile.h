#ifndef WAVFILE_H
#define WAVFILE_H

// The WAV file, as the program reads one (its header: does it play, or why not) and as it
// writes one: mono 16-bit PCM with a RIFF INFO list (artist "ZIB 0.10" and a comment).

#include "base/FileResult.h"
#include "base/SafeFile.h"
#include "synth/WavHeader.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

class WavFile
{
public:
    /// The bytes of a written file besides its comment and its samples.
    static constexpr qint64 kHeaderBytes = 80;

    /// The header of a WAV file given whole as bytes: done when it is a file WavReader reads,
    /// otherwise Malformed with the French reason (WavReader::describe).
    static FileResult<WavHeader> parse(const QByteArray &bytes);

    /// The header of the WAV file at path, read from the file (which is not loaded whole):
    /// Missing or Unreadable when it cannot be opened, Malformed as parse.
    static FileResult<WavHeader> read(const QString &path);

    /// Writes the whole file of nbEch samples of donnees at freqEch samples per second, with
    /// commentaire (padded as ecritHeadFlux does), through SafeFile: an existing file of that name
    /// is replaced only when everything was written, and stays intact otherwise, with the
    /// system's reason. NotWritten also when the sizes do not fit the file's 32-bit fields,
    /// nothing written.
    static FileResult<> write(const QString &path, int nbEch, float freqEch, const short *donnees,
                              QString *commentaire);
};

/// A WAV file written while its samples are made (a long render that is not held whole): begin()
/// writes the header of a file of a given number of samples, append() the samples as they come,
/// commit() puts the file in place, all through SafeFile.
class WavWriter
{
public:
    explicit WavWriter(const QString &path);

    /// Opens the file and writes the header for count samples at freqEch samples per second
    /// with commentaire; false when it could not (commit() then says why).
    bool begin(qint64 count, float freqEch, QString *commentaire);
    /// Writes n more samples; false once a write failed.
    bool append(const short *samples, qint64 n);
    /// Puts the file in place when every sample announced was written, or leaves the old file
    /// with the system's reason.
    FileResult<> commit();

private:
    SafeFile m_file;
    QDataStream m_stream;
    bool m_begun = false;
};

/// Writes a whole WAV file to flux, little-endian: RIFF header, "fmt " (PCM, one channel,
/// 16 bits), a LIST INFO with IART "ZIB 0.10" and ICMT the comment, then "data" with the nbEch
/// samples of donnees. The comment is first padded to an even length with one space, in
/// commentaire itself; it is written one byte per character (Latin-1, others as '?').
/// The sample rate field is freqEch truncated, the byte rate freqEch·2 truncated.
/// Returns false, writing nothing, when the sizes do not fit the 32-bit fields (or flux is
/// null), and false when the stream failed to take every byte.
bool ecritHeadFlux(QDataStream *flux, int nbEch, float freqEch, const short *donnees, QString *commentaire);

#endif

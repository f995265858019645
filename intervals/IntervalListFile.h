#ifndef INTERVALLISTFILE_H
#define INTERVALLISTFILE_H

#include "base/FileResult.h"
#include "intervals/Interval.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class QDomDocument;

/// The ".int" file of an interval list: an XML document
///
///     <?xml version="1.0" encoding="UTF-8"?>
///     <?xml-stylesheet href="intervallist.xsl" type="text/xsl"?>
///     <intervalList>
///       <header title="…" author="…"><desc>free text</desc></header>
///       <list number="N"><interval cent="701.955" frac="1.5" desc="…"/> …</list>
///     </intervalList>
///
/// indented by 2 spaces. Numbers are written in the shortest general format with 6 significant
/// digits (700 cents, ratio 1.49831). The reader finds the header and the list by position (the
/// first and second child elements of "intervalList"), not by name.
///
/// What an interval of a file may hold, so that every window can compute with it:
/// - "cent": a number within ±kMaxCents, the bound a Scala scale's pitches have, so that an
///   imported scale saved as a list reads back; below 0 is an interval below the unison;
/// - "frac": a number > 0 whose size, 1200·log2(frac) cents, lies within kMaxMismatch of "cent".
///   The two stay independent (a tempered size may go with a just ratio) but name the same
///   degree; so Frequency 2 (Frequency 1 × frac) stays a finite, positive number.
/// Both must be there. A file with one interval outside these bounds, or with a text that is not
/// a number ("abc", "nan", "1e999"), is refused as a whole, naming the first such interval and
/// its line, rather than read with a value changed.
class IntervalListFile
{
    Q_DECLARE_TR_FUNCTIONS(IntervalListFile)

public:
    /// The largest size, cents, either way from the unison.
    static constexpr double kMaxCents = 100000;
    /// How far, cents, the size of "frac" may lie from "cent": a quarter tone.
    static constexpr double kMaxMismatch = 50;

    /// What a file holds besides the XML around it.
    struct Contents
    {
        QString title;
        QString author;
        QString description;      ///< the header's "desc" text, several lines allowed
        QList<Interval> intervals; ///< in file order
        /// The list's "number" attribute as read (empty when missing); a write puts the count of
        /// intervals in its place.
        QString number;

        /// True when the integer value of "number" (0 when it is not an integer) is the count of
        /// intervals.
        bool numberMatches() const { return number.toInt() == intervals.size(); }
    };

    /// The literal every written document starts from.
    static const char *const kTemplate;

    /// 6 significant digits, shortest general format: 700, 701.955, 1.49831, 1088.27.
    static QString formatNumber(float value);

    /// The name a save uses: name itself when it ends with ".int" (case-sensitive), otherwise
    /// name + ".int" (so "maliste.INT" becomes "maliste.INT.int").
    static QString withExtension(const QString &name);

    /// Fills doc from the template and the intervals, with "number" set to their count. False,
    /// leaving doc empty, when the template does not parse.
    static bool createDom(QDomDocument *doc, const QList<Interval> &intervals);

    /// Appends one "interval" element to the second child ("list") of "intervalList".
    static void intervToDom(const Interval &interval, QDomDocument *doc);

    /// Sets "title" and "author" of the header, replaces its "desc" by one holding description,
    /// and sets "number" of the list to count.
    static void updateHead(QDomDocument *doc, const QString &title, const QString &author,
                           const QString &description, int count);

    /// The whole document of contents, declaration and style-sheet instruction first.
    /// Empty when the template does not parse.
    static QByteArray serialise(const Contents &contents);

    /// Writes contents to path through SafeFile: a failed write (read-only folder, full disk)
    /// leaves the old file as it was and gives the system's reason (NotWritten).
    static FileResult<> write(const QString &path, const Contents &contents);

    /// Reads the file at path (see parse). Missing when there is no file, Unreadable when it
    /// cannot be read (FileBytes).
    static FileResult<Contents> read(const QString &path);

    /// Reads a document from its bytes. Malformed when it is not XML, holds no "intervalList" or
    /// nests its elements deeper than XmlDepth::kMaxDepth (which the parser cannot take);
    /// BadValue, at the line of the first interval whose values break the bounds of the class
    /// comment, with the French reason "Ligne N : intervalle K (« desc ») : …". Child nodes of
    /// "list" that are not elements (comments, processing instructions) are skipped; every
    /// element among them is one interval. The bounds are judged on the numbers as a save writes
    /// them again (6 significant digits), so that a list read is always read back.
    static FileResult<Contents> parse(const QByteArray &bytes);
};

#endif

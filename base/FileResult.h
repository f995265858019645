#ifndef FILERESULT_H
#define FILERESULT_H

#include <QString>

#include <optional>
#include <utility>

/// What went wrong with a file, for the callers that act differently on each (the default interval
/// list that is missing is not a broken file).
enum class FileProblem {
    None,       ///< done
    Missing,    ///< no file at the path
    Unreadable, ///< it exists but cannot be opened or read
    Malformed,  ///< not a file of its format, or broken where the format is concerned
    BadValue,   ///< well formed, but a value no file of its kind may hold
    NotWritten, ///< the system refused to write it (a full disk, a folder that cannot be written)
};

/// The outcome of reading or writing a file: done (with what was read), or refused with a French
/// sentence a user reads, saying why, and for a text file the line at fault. Every file format
/// of the program has the same three doors: parse(bytes) and read(path) give a
/// FileResult<Contents>, write(path, …) a FileResult<> (void).
template <class T = void>
class FileResult
{
public:
    /// Done, with what was read.
    FileResult(T value)
        : m_value(std::move(value))
    {
    }
    /// Refused: reason is French, complete in itself ("la ligne 4 n'est pas un nombre");
    /// line is the file's line at fault, from 1, or 0 when no line is to blame.
    static FileResult failure(FileProblem problem, const QString &reason, int line = 0)
    {
        FileResult r;
        r.m_problem = problem;
        r.m_reason = reason;
        r.m_line = line;
        return r;
    }
    /// The same refusal, for a result of another type.
    template <class U>
    static FileResult failure(const FileResult<U> &other)
    {
        return failure(other.problem(), other.reason(), other.line());
    }

    bool ok() const { return m_problem == FileProblem::None; }
    explicit operator bool() const { return ok(); }
    FileProblem problem() const { return m_problem; }
    const QString &reason() const { return m_reason; }
    int line() const { return m_line; }

    /// What was read; only when ok().
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

private:
    FileResult() = default;

    std::optional<T> m_value;
    FileProblem m_problem = FileProblem::None;
    QString m_reason;
    int m_line = 0;
};

template <>
class FileResult<void>
{
public:
    /// Done.
    FileResult() = default;
    static FileResult failure(FileProblem problem, const QString &reason, int line = 0)
    {
        FileResult r;
        r.m_problem = problem;
        r.m_reason = reason;
        r.m_line = line;
        return r;
    }
    template <class U>
    static FileResult failure(const FileResult<U> &other)
    {
        return failure(other.problem(), other.reason(), other.line());
    }

    bool ok() const { return m_problem == FileProblem::None; }
    explicit operator bool() const { return ok(); }
    FileProblem problem() const { return m_problem; }
    const QString &reason() const { return m_reason; }
    int line() const { return m_line; }

private:
    FileProblem m_problem = FileProblem::None;
    QString m_reason;
    int m_line = 0;
};

#endif

#pragma once

#include <QString>

#include <stdexcept>

// A CSV that cannot be imported, with the line where it went wrong.
class EImport : public std::runtime_error
{
public:
    // line 0: a failure of the whole file.
    EImport(int line, const QString& reason);
    int Line() const { return line_; }

private:
    int line_;
};

#pragma once

#include <cstddef>
#include <string>

// Where the program speaks: results on standard output, messages on standard error. Quiet keeps
// back every message but errors. Only one thread speaks at a time.
class TConsole {
public:
    explicit TConsole(bool Quiet);

    void Result(const std::string& Line) const;
    void Note(const std::string& Text) const;
    void Warn(const std::string& Text) const;
    void Fail(const std::string& Text) const;

    bool Quiet() const { return Silent; }

private:
    bool Silent;
};

// "1 texture", "3 textures": Count and What, which takes an s when Count is not 1.
std::string Counted(size_t Count, const std::string& What);

#pragma once

#include <exception>
#include <string>

// The base of every error the program raises itself. It carries only its message text, which is
// what the user is shown.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message);

    const std::string& Message() const noexcept { return Text; }
    const char* what() const noexcept override { return Text.c_str(); }

private:
    std::string Text;
};

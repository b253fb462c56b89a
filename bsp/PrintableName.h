#pragma once

#include <string>

// Name with every byte outside printable ASCII, and the backslash, as \xNN, so that a hostile name
// cannot steer a terminal and every byte of it can be read back: how the command line and the
// texture sheet show names.
std::string PrintableName(const std::string& Name);

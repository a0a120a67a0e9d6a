#pragma once

// What every command of orbin32-dio shares: printing its results and reporting a failed call of
// the library.

#include <cstdint>
#include <string>

namespace dio {

// Prints a command's result on standard output at once, so a reader of a pipe sees each line
// when it happens.
void out(const std::string &text);

// Reports a failed call of the library on standard error; returns the exit status for it.
int failed(const char *function, uint32_t device, uint32_t code);

} // namespace dio

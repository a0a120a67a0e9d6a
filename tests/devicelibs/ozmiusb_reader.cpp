// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// A small program that uses libOZMIUSB.so as the sample does, driven line by line on its
// standard input, so tests can watch the library from another process. One answer line per
// command, flushed at once:
//   devices                      -> mask
//   info IDX CAP                 -> result product length buffer
//   configure IDX MASK DATA      -> result
//   write IDX DATA               -> result
//   read IDX                     -> result data
// Numbers are printed in hex; IDX may be negative (-3). A "-" in place of MASK, DATA or CAP
// passes a null pointer for it. `buffer` shows the first CAP + 2 bytes of the name buffer:
// a written NUL as '|', a byte never written as '*' (a run of them at the end as one). `data` is DEADBEEF
// when nothing was read.

#include "OZMIUSB.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

uint32_t number(const std::string &text)
{
    return uint32_t(std::strtoll(text.c_str(), nullptr, 0));
}

std::string bufferView(const char *buffer, size_t shown)
{
    std::string view;
    for (size_t i = 0; i < shown; ++i)
        view += buffer[i] == '\0' ? '|' : buffer[i] == '\x7f' ? '*' : buffer[i];
    // A run of bytes never written at the end shows as one '*'.
    while (view.size() > 1 && view.back() == '*' && view[view.size() - 2] == '*')
        view.pop_back();
    return view;
}

void info(std::istringstream &words)
{
    std::string index, capacity;
    words >> index >> capacity;
    char name[300];
    std::memset(name, 0x7f, sizeof name);
    uint32_t productId = 0xDEADBEEF;
    uint32_t length = capacity == "-" ? 0 : number(capacity);
    const bool nullName = capacity == "-";
    const uint32_t result =
        QueryDeviceInfo(number(index), &productId, &length, nullName ? nullptr : name, nullptr, nullptr);
    const size_t shown = nullName ? 0 : std::min<size_t>(number(capacity) + 2, sizeof name);
    std::printf("%X %X %u %s\n", result, productId, length, bufferView(name, shown).c_str());
}

void read(std::istringstream &words)
{
    std::string index, target;
    words >> index >> target;
    uint32_t data = 0xDEADBEEF;
    const uint32_t result = DIO_ReadAll(number(index), target == "-" ? nullptr : &data);
    std::printf("%X %08X\n", result, data);
}

void configure(std::istringstream &words)
{
    std::string index, mask, data;
    words >> index >> mask >> data;
    uint32_t maskValue = number(mask);
    uint32_t dataValue = number(data);
    std::printf("%X\n", DIO_Configure(number(index), 0, mask == "-" ? nullptr : &maskValue,
                                      data == "-" ? nullptr : &dataValue));
}

void write(std::istringstream &words)
{
    std::string index, data;
    words >> index >> data;
    uint32_t dataValue = number(data);
    std::printf("%X\n", DIO_WriteAll(number(index), data == "-" ? nullptr : &dataValue));
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "devices")
            std::printf("%08X\n", GetDevices());
        else if (command == "info")
            info(words);
        else if (command == "read")
            read(words);
        else if (command == "configure")
            configure(words);
        else if (command == "write")
            write(words);
        else if (!command.empty())
            std::printf("unknown %s\n", command.c_str());
        std::fflush(stdout);
    }
    return 0;
}

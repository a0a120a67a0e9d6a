// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <cstdint>
#include <optional>

// A scripted, recording stand-in for the five functions of the USB device library, linked
// into the sample's tests in place of the library. While a FakeOzmiUsb lives it answers every
// call from its script and records the call with the words passed in.
class FakeOzmiUsb
{
public:
    enum Function
    {
        GetDevices,
        QueryDeviceInfo,
        DIO_Configure,
        DIO_WriteAll,
        DIO_ReadAll
    };

    struct Call
    {
        Function function;
        uint32_t deviceIndex = 0;
        uint32_t flag = 0;         // DIO_Configure
        uint32_t outputMask = 0;   // DIO_Configure: the mask passed in
        uint32_t data = 0;         // DIO_Configure, DIO_WriteAll, DIO_ReadAll: the word passed in
        uint32_t nameCapacity = 0; // QueryDeviceInfo: the name length on entry
        bool reservedNull = true;  // QueryDeviceInfo: both reserved arguments were null
        bool operator==(const Call &) const = default;
    };

    // What QueryDeviceInfo answers for a device index.
    struct Device
    {
        uint32_t productId = 0x8004;
        QByteArray name;
        // The length answered; by default the name's length. The name is written without a
        // terminator when it fills the buffer.
        std::optional<uint32_t> answeredLength;
    };

    // One answer of DIO_ReadAll: its result and the word it writes (none: left untouched).
    struct Read
    {
        uint32_t result = 0;
        std::optional<uint32_t> word;
    };

    FakeOzmiUsb();
    ~FakeOzmiUsb();
    FakeOzmiUsb(const FakeOzmiUsb &) = delete;
    FakeOzmiUsb &operator=(const FakeOzmiUsb &) = delete;

    static FakeOzmiUsb &current();

    // ---- Script ----
    uint32_t devicesMask = 0;                  // GetDevices
    QMap<uint32_t, Device> devices;            // QueryDeviceInfo by index; others fail with 1
    QMap<uint32_t, uint32_t> configureResults; // DIO_Configure by index; others succeed
    QList<Read> reads;                         // DIO_ReadAll answers, in order
    uint32_t levels = 0xFFFFFFFF;              // the word of a read once `reads` is used up

    // ---- Record ----
    QList<Call> calls;
    QList<Call> callsOf(Function function) const;

    // Helpers that build expected calls.
    static Call configure(uint32_t deviceIndex, uint32_t outputMask, uint32_t data)
    {
        return {DIO_Configure, deviceIndex, 0, outputMask, data};
    }
    static Call writeAll(uint32_t deviceIndex, uint32_t data)
    {
        return {DIO_WriteAll, deviceIndex, 0, 0, data};
    }
    static Call readAll(uint32_t deviceIndex, uint32_t data)
    {
        return {DIO_ReadAll, deviceIndex, 0, 0, data};
    }
};

// Readable calls in failure messages.
namespace QTest {
char *toString(const FakeOzmiUsb::Call &call);
}

// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "FakeOzmiUsb.h"

#include "OZMIUSB.h"

#include <QtGlobal>
#include <QtTest/QTest>

#include <algorithm>
#include <cstring>

namespace {

// Routes the sample's C calls into the one live FakeOzmiUsb. The constructor publishes the object
// through this pointer and the destructor clears it, so a test must create its fake before running
// code that calls the library. Each C function fetches the fake with current() and appends its
// Call before working out an answer, so failing calls are recorded too.
FakeOzmiUsb *activeFake = nullptr;

} // namespace

FakeOzmiUsb::FakeOzmiUsb()
{
    // A second fake would take over the calls, and its destructor would leave the first one
    // unreachable.
    if (activeFake)
        qFatal("FakeOzmiUsb: only one fake may be active at a time");
    activeFake = this;
}

FakeOzmiUsb::~FakeOzmiUsb()
{
    activeFake = nullptr;
}

FakeOzmiUsb &FakeOzmiUsb::current()
{
    if (!activeFake)
        qFatal("FakeOzmiUsb: the USB device library was called while no fake was active");
    return *activeFake;
}

QList<FakeOzmiUsb::Call> FakeOzmiUsb::callsOf(Function function) const
{
    QList<Call> matching;
    std::copy_if(calls.cbegin(), calls.cend(), std::back_inserter(matching),
                 [function](const Call &call) { return call.function == function; });
    return matching;
}

char *QTest::toString(const FakeOzmiUsb::Call &call)
{
    // Indexed by Function, so the order must match the enum.
    static const char *const names[] = {"GetDevices", "QueryDeviceInfo", "DIO_Configure", "DIO_WriteAll",
                                        "DIO_ReadAll"};
    // The index is printed as signed: 0xFFFFFFFF reads as -1.
    const QByteArray text =
        QByteArray(names[call.function]) + "(index " + QByteArray::number(int32_t(call.deviceIndex)) +
        ", flag " + QByteArray::number(call.flag) + ", mask $" +
        QByteArray::number(call.outputMask, 16).toUpper() + ", data $" +
        QByteArray::number(call.data, 16).toUpper() + ", capacity " + QByteArray::number(call.nameCapacity) +
        (call.reservedNull ? "" : ", reserved set") + ")";
    // QTest releases the returned text with delete[], which qstrdup's allocation matches.
    return qstrdup(text.constData());
}

extern "C" {

uint32_t GetDevices(void)
{
    FakeOzmiUsb &fake = FakeOzmiUsb::current();
    fake.calls.append(FakeOzmiUsb::Call{FakeOzmiUsb::GetDevices});
    return fake.devicesMask;
}

uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameLength, char *name,
                         void *reserved1, void *reserved2)
{
    FakeOzmiUsb &fake = FakeOzmiUsb::current();
    FakeOzmiUsb::Call call{FakeOzmiUsb::QueryDeviceInfo, deviceIndex};
    // Taken on entry, because a successful answer overwrites *nameLength below.
    call.nameCapacity = *nameLength;
    call.reservedNull = !reserved1 && !reserved2;
    fake.calls.append(call);
    const auto device = fake.devices.constFind(deviceIndex);
    // An unscripted index fails before any output is written.
    if (device == fake.devices.cend())
        return 1;
    // Never more than the given capacity; a terminator only when there is room for it.
    const uint32_t capacity = *nameLength;
    // A 300-byte name with capacity 256 copies 256 bytes and gets no terminator; a 4-byte name
    // gets one at name[4]. The length answered may differ from both.
    const uint32_t written = std::min<uint32_t>(uint32_t(device->name.size()), capacity);
    std::memcpy(name, device->name.constData(), written);
    if (written < capacity)
        name[written] = '\0';
    *productId = device->productId;
    *nameLength = device->answeredLength.value_or(uint32_t(device->name.size()));
    return 0;
}

uint32_t DIO_Configure(uint32_t deviceIndex, uint32_t flag, uint32_t *outputMask, uint32_t *data)
{
    FakeOzmiUsb &fake = FakeOzmiUsb::current();
    fake.calls.append(FakeOzmiUsb::Call{FakeOzmiUsb::DIO_Configure, deviceIndex, flag, *outputMask, *data});
    // Only the result is scripted; the caller's mask and data stay as passed.
    return fake.configureResults.value(deviceIndex, 0);
}

uint32_t DIO_WriteAll(uint32_t deviceIndex, uint32_t *data)
{
    FakeOzmiUsb &fake = FakeOzmiUsb::current();
    fake.calls.append(FakeOzmiUsb::writeAll(deviceIndex, *data));
    return 0;
}

uint32_t DIO_ReadAll(uint32_t deviceIndex, uint32_t *data)
{
    FakeOzmiUsb &fake = FakeOzmiUsb::current();
    fake.calls.append(FakeOzmiUsb::readAll(deviceIndex, *data));
    // Each scripted read is used once; after the last, reads succeed with the current levels.
    const FakeOzmiUsb::Read read =
        fake.reads.isEmpty() ? FakeOzmiUsb::Read{0, fake.levels} : fake.reads.takeFirst();
    // Independent of the result, so a failing read can still change the caller's word.
    if (read.word)
        *data = *read.word;
    return read.result;
}

} // extern "C"

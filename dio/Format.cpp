// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Format.h"

#include "Channels.h"

#include <cstdio>
#include <string_view>

namespace dio {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0 when it does not start with one.
size_t utf8Length(std::string_view text, uint32_t &codePoint)
{
    // Read as unsigned, because a plain char may be negative for bytes from 0x80 up and would fail
    // the range tests. The text must not be empty, since byte 0 is read at once; the loop in
    // escaped ensures that.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // C0 and C1 are left out because they could only start overlong forms, and 80 to BF because
    // they only continue a sequence. Leads above F4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        codePoint = codePoint << 6 | (byte(i) & 0x3Fu);
    }
    // The lead byte alone does not rule out every bad form: E0 80 AF decodes to 0x2F, below the
    // three-byte minimum of 0x800, so it is refused as overlong.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

// Control characters of both sets (C0, DEL, C1): a terminal may act on them.
bool isControl(uint32_t codePoint)
{
    // The test is on the decoded code point, so C2 9B counts as the control character 0x9B, while
    // a lone byte 9B never gets here and is escaped as malformed.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// A name with every byte that is not well-formed UTF-8, and every control character, escaped
// by `escape` (given the byte, or the code point of a control character), and each character of
// `quotedAscii` after a backslash; the rest as it is.
template <typename Escape>
std::string escaped(std::string_view text, std::string_view quotedAscii, Escape &&escape)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = utf8Length(text.substr(at), codePoint);
        if (length == 0) {
            out += escape(static_cast<unsigned char>(text[at]));
            // Only one byte is skipped, so a well-formed character right after a stray byte is
            // still recognised and kept.
            ++at;
            continue;
        }
        // A control character is escaped once by its code point, not byte by byte: C2 9B gives one
        // escape for 9b.
        if (isControl(codePoint))
            out += escape(codePoint);
        else if (length == 1 && quotedAscii.find(text[at]) != std::string_view::npos)
            out += std::string{'\\', text[at]};
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

// A name in a JSON string: quotes and backslashes escaped, and control characters and bytes that
// are not UTF-8 as \u00XX, so strict parsers read every name (a stray byte as its Latin-1 letter).
std::string jsonString(const std::string &text)
{
    return '"' +
           escaped(text, "\"\\",
                   [](uint32_t value) {
                       // Room for the six characters and the NUL. The value is a single byte or a
                       // control character up to 0x9F, so four hex digits are enough.
                       char code[8];
                       std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(value));
                       return std::string(code);
                   }) +
           '"';
}

std::string productText(uint32_t productId)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%04X", productId);
    return text;
}

} // namespace

std::string printableText(std::string_view text)
{
    // The backslash is doubled as well; otherwise a name containing the four characters \x1b would
    // look the same as an escaped control byte.
    return escaped(text, "\\", [](uint32_t value) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(value));
        return std::string(code);
    });
}

std::string hexWord(uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", word);
    return text;
}

std::string readText(uint32_t word)
{
    // Channel 8 x port + bit is that same bit of the word, so C2 is bit 18. Bits run upwards from
    // left to right, the reverse of the hex digits.
    std::string text = "word " + hexWord(word) + "\nbit  0 1 2 3 4 5 6 7\n";
    for (int port = 0; port < 4; ++port) {
        text += portLetter(port);
        text += "   ";
        for (int bit = 0; bit < 8; ++bit) {
            text += ' ';
            text += (word >> (port * 8 + bit) & 1u) ? '1' : '0';
        }
        text += '\n';
    }
    return text;
}

std::string readJson(uint32_t device, uint32_t word)
{
    // The hex form goes in as a string because JSON has no hexadecimal numbers; the same word
    // follows as a decimal number. The device is written signed, so the reserved index appears as
    // -3.
    std::string text = "{\"device\":" + deviceIndexText(device) + ",\"word\":\"" + hexWord(word) +
                       "\",\"value\":" + std::to_string(word) + ",\"ports\":{";
    for (int port = 0; port < 4; ++port) {
        text += port ? ",\"" : "\"";
        text += portLetter(port);
        text += "\":[";
        for (int bit = 0; bit < 8; ++bit) {
            if (bit)
                text += ',';
            text += (word >> (port * 8 + bit) & 1u) ? '1' : '0';
        }
        text += ']';
    }
    return text + "}}\n";
}

std::string deviceName(const char *buffer, uint32_t length, uint32_t capacity)
{
    // The reported length may exceed the buffer, so it is capped before anything is copied. A NUL
    // inside that range then ends the name, and without one the capped length stands.
    const uint32_t size = length < capacity ? length : capacity;
    std::string name(buffer, size);
    const size_t nul = name.find('\0');
    if (nul != std::string::npos)
        name.resize(nul);
    return name;
}

// The rows come from the entries alone; the mask is only printed, not compared with them.
std::string listText(uint32_t mask, const std::vector<DeviceEntry> &devices)
{
    std::string text = "GetDevices " + hexWord(mask) + "\n";
    if (devices.empty())
        text += "no device at indexes 0-7\n";
    else
        text += "index  product  USB-Orbin-32  name\n";
    for (const DeviceEntry &device : devices) {
        // The fixed columns need far less than 64 bytes even with a ten-digit index. The name has
        // no such limit, so it is appended outside this buffer.
        char row[64];
        // After a failed query the product and name mean nothing, so the row carries the failure
        // instead and the loop moves on.
        if (device.result != 0) {
            text += deviceIndexText(device.index) + "      (" +
                    callFailure("QueryDeviceInfo", device.index, device.result) + ")\n";
            continue;
        }
        std::snprintf(row, sizeof row, "%-5u  %-7s  %-12s  ", device.index,
                      productText(device.productId).c_str(),
                      device.productId == kOrbin32Product ? "yes" : "no");
        text += row + printableText(device.name) + "\n";
    }
    text += "-3     the reserved index: the library chooses the device (the default of -d)\n";
    return text;
}

// Holds the same entries as listText, but names pass through jsonString, and a failed entry has an
// "error" code in place of product, name and orbin32, so scripts must look for that key first.
std::string listJson(uint32_t mask, const std::vector<DeviceEntry> &devices)
{
    std::string text = "{\"mask\":\"" + hexWord(mask) + "\",\"devices\":[";
    bool first = true;
    for (const DeviceEntry &device : devices) {
        text += first ? "{" : ",{";
        first = false;
        text += "\"index\":" + std::to_string(device.index);
        if (device.result != 0)
            text += ",\"error\":" + std::to_string(device.result);
        else
            text += ",\"product\":" + std::to_string(device.productId) +
                    ",\"name\":" + jsonString(device.name) +
                    ",\"orbin32\":" + (device.productId == kOrbin32Product ? "true" : "false");
        text += '}';
    }
    return text + "],\"reserved_index\":-3}\n";
}

std::string changedChannels(uint32_t before, uint32_t after)
{
    std::string text;
    // XOR leaves a one where the levels differ: from 0x008 to 0x100 it gives 0x108, channels 3 and
    // 8, printed as "A3=0 B0=1". Equal words give an empty text.
    const uint32_t changed = before ^ after;
    for (uint32_t channel = 0; channel < 32; ++channel) {
        if (!(changed >> channel & 1u))
            continue;
        if (!text.empty())
            text += ' ';
        text += channelName(channel) + ((after >> channel & 1u) ? "=1" : "=0");
    }
    return text;
}

std::string monitorText(const std::string &time, uint32_t word, const uint32_t *before)
{
    // A null before marks the first reading, which has nothing to be compared with.
    return time + ' ' + hexWord(word) + ' ' +
           (before ? changedChannels(*before, word) : std::string("start")) + '\n';
}

std::string monitorJson(const std::string &time, uint32_t word, const uint32_t *before)
{
    std::string text = "{\"time\":\"" + time + "\",\"word\":\"" + hexWord(word) + "\",";
    // The first reading still carries an empty "changed" object, so a script can read that key on
    // every line; "start" appears on this line only.
    if (!before)
        return text + "\"start\":true,\"changed\":{}}\n";
    text += "\"changed\":{";
    const uint32_t changed = *before ^ word;
    bool first = true;
    for (uint32_t channel = 0; channel < 32; ++channel) {
        if (!(changed >> channel & 1u))
            continue;
        text += first ? "\"" : ",\"";
        first = false;
        // The value is the new level, taken from word; the old one is its opposite, since only
        // changed channels get here.
        text += channelName(channel) + "\":" + ((word >> channel & 1u) ? "1" : "0");
    }
    return text + "}}\n";
}

std::string callFailure(const char *function, uint32_t device, uint32_t code)
{
    char hex[16];
    // The code is given in both bases: decimal from to_string and eight hex digits from this
    // buffer.
    std::snprintf(hex, sizeof hex, "0x%08x", code);
    return std::string(function) + "(device " + deviceIndexText(device) + ") failed with code " +
           std::to_string(code) + " (" + hex + ")";
}

} // namespace dio

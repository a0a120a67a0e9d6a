#include "Format.h"

#include "Channels.h"

#include <cstdio>

namespace dio {

namespace {

// A name in a JSON string: quotes, backslashes and control characters escaped; other bytes
// are passed as they are.
std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A name in a text column: control characters shown as '?', so a name cannot move the cursor.
std::string printableName(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return out;
}

std::string productText(uint32_t productId)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%04X", productId);
    return text;
}

} // namespace

std::string hexWord(uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", word);
    return text;
}

std::string readText(uint32_t word)
{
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
    const uint32_t size = length < capacity ? length : capacity;
    std::string name(buffer, size);
    const size_t nul = name.find('\0');
    if (nul != std::string::npos)
        name.resize(nul);
    return name;
}

std::string listText(uint32_t mask, const std::vector<DeviceEntry> &devices)
{
    std::string text = "GetDevices " + hexWord(mask) + "\n";
    if (devices.empty())
        text += "no device at indexes 0-7\n";
    else
        text += "index  product  USB-Orbin-32  name\n";
    for (const DeviceEntry &device : devices) {
        char row[64];
        if (device.result != 0) {
            text += deviceIndexText(device.index) + "      (" +
                    callFailure("QueryDeviceInfo", device.index, device.result) + ")\n";
            continue;
        }
        std::snprintf(row, sizeof row, "%-5u  %-7s  %-12s  ", device.index,
                      productText(device.productId).c_str(),
                      device.productId == kOrbin32Product ? "yes" : "no");
        text += row + printableName(device.name) + "\n";
    }
    text += "-3     the reserved index: the library chooses the device (the default of -d)\n";
    return text;
}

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
    return time + ' ' + hexWord(word) + ' ' +
           (before ? changedChannels(*before, word) : std::string("start")) + '\n';
}

std::string monitorJson(const std::string &time, uint32_t word, const uint32_t *before)
{
    std::string text = "{\"time\":\"" + time + "\",\"word\":\"" + hexWord(word) + "\",";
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
        text += channelName(channel) + "\":" + ((word >> channel & 1u) ? "1" : "0");
    }
    return text + "}}\n";
}

std::string callFailure(const char *function, uint32_t device, uint32_t code)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", code);
    return std::string(function) + "(device " + deviceIndexText(device) + ") failed with code " +
           std::to_string(code) + " (" + hex + ")";
}

} // namespace dio

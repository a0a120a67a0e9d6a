#include "BoardPhoto.h"

#include "JpegImage.h"

#include <future>

namespace boardphoto {
namespace {

QImage decode()
{
    return setupctrls::loadJpeg(QStringLiteral(":/settings/board.jpg"));
}

// A decode not taken (a window never built) is waited for when the program ends.
std::future<QImage> &pending()
{
    static std::future<QImage> decoding;
    return decoding;
}

} // namespace

void startDecoding()
{
    if (!pending().valid())
        pending() = std::async(std::launch::async, decode);
}

QImage take()
{
    if (pending().valid())
        return pending().get();
    return decode();
}

} // namespace boardphoto

/*
 * Turns the frame into a picture, encodes it in memory and copies the bytes out of Qt's array.
 */
#include "cli/FramePng.h"

#include "imaging/FramePicture.h"
#include "imaging/PictureFile.h"

std::vector<uint8_t> PngOfFrame(const TRenderedFrame& Frame) {
    const QByteArray Bytes = TPictureFile::Encode(FramePicture(Frame), TPictureFormat::Png);
    return {Bytes.begin(), Bytes.end()};
}

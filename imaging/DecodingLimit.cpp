/*
 * Weighs a picture's size at four bytes per pixel against Qt's limit in megabytes, and words that
 * size.
 */
#include "imaging/DecodingLimit.h"

#include "bsp/NumberText.h"

#include <QImageReader>

bool BeyondDecodingLimit(QSize Size) {
    const qint64 LimitBytes = qint64{QImageReader::allocationLimit()} << 20;
    // A limit of 0 means none.
    return LimitBytes > 0 && qint64{Size.width()} * Size.height() * 4 > LimitBytes;
}

std::string PixelSizeText(QSize Size) { return SizeText(Size.width(), Size.height()) + " pixels"; }

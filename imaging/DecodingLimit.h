#pragma once

#include <QSize>

#include <string>

// Qt's picture readers refuse to decode a picture that would take more memory than their
// allocation limit (QImageReader::allocationLimit) and say only that they could not read it. The
// size a picture's header states tells it before any decoding, so the user can be told why.

// Whether Qt's readers refuse to decode a picture of Size as more memory than they may take.
bool BeyondDecodingLimit(QSize Size);
// "20000 x 20000 pixels".
std::string PixelSizeText(QSize Size);

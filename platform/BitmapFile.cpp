/*
 * Load and Decode answer a null image for any input, and Save writes nothing.
 */
#include "platform/BitmapFile.h"

QImage TBitmapFile::Load(const std::string&) { return {}; }

QImage TBitmapFile::Decode(const QByteArray&) { return {}; }

void TBitmapFile::Save(const std::string&, const QImage&) {}

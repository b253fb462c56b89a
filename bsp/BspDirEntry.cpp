/*
 * Decodes an 8-byte directory record, a little-endian offset followed by a size, and prints it as
 * one line of text.
 */
#include "bsp/BspDirEntry.h"

#include "bsp/NumberText.h"
#include "core/LittleEndian.h"

#include <utility>

TBspDirEntry::TBspDirEntry(std::string LumpName, uint8_t LumpKind, int32_t RecordSize)
    : ElementSize(RecordSize), Name(std::move(LumpName)), Kind(LumpKind) {}

void TBspDirEntry::ReadFromMemory(uint8_t*& Cursor) {
    Offset = readInt32LE(Cursor);
    Size = readInt32LE(Cursor + 4);
    Cursor += 8;
}

void TBspDirEntry::WriteToString(std::string& Text) const {
    Text += Name + "\t\t";
    Text += "Offset : " + IntToHex(Offset, 8) + "\t\t";
    Text += "Size : " + IntToHex(Size, 8);
    // The division drops a partial last record: 100 bytes of 40-byte records print as 2.
    if (ElementSize > 0)
        Text += "\t\tNumber : " + std::to_string(Size / ElementSize);
    Text += "\r\n";
}

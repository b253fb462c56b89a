/*
 * Binds the lumps of a map header to names by position: reading fills a fixed table in file order,
 * and the lookup and the text dump then work from that table.
 */
#include "bsp/BspDir.h"

#include "bsp/BspExceptions.h"
#include "bsp/NumberText.h"
#include "core/LittleEndian.h"

// The row order is the order of the entries in the file; swapping two rows would give each the
// other's offset.
TBspDir::TBspDir()
    : Entries{{
          {"Entities", 4, -1},
          {"Planes", 0, 28},
          {"MipTexs", 3, -1},
          {"Vertices", 0, 12},
          {"VisiLists", 1, -1},
          {"Nodes", 0, 32},
          {"Surfaces", 0, 24},
          {"LightMaps", 1, -1},
          {"HullBounds", 0, 8},
          {"Leaves", 0, 48},
          {"SurfaceList", 0, -1},
          {"Edges", 0, 4},
          {"Edgelists", 0, -1},
          {"Hulls", 0, 56},
      }} {}

void TBspDir::ReadFromMemory(uint8_t*& Cursor) {
    Version = readInt32LE(Cursor);
    if (Version != RequiredVersion)
        throw EBspDirException();
    // The version's 4 bytes leave 112 of the header's 116, so each of the fourteen entries has to
    // advance Cursor by 8.
    Cursor += 4;
    for (TBspDirEntry& Entry : Entries)
        Entry.ReadFromMemory(Cursor);
}

void TBspDir::WriteToString(std::string& Text) const {
    Text += "Version\t\t" + IntToHex(Version, 2) + "\r\n";
    for (const TBspDirEntry& Entry : Entries)
        Entry.WriteToString(Text);
}

int32_t TBspDir::GiveOffset(std::string_view Name) const {
    for (const TBspDirEntry& Entry : Entries)
        if (Entry.Name == Name)
            return Entry.Offset;
    // A listed lump whose stored offset is 0 gives the same result.
    return 0;
}

#pragma once

#include "bsp/BspMemLocation.h"
#include "core/MemoryBlock.h"

#include <cstdint>
#include <string>

// The base of every object of the map model. Objects read their few numeric fields out of a file
// image and otherwise keep addresses into it; nothing is copied.
//
// A class that does not provide one of the first four operations inherits a version that stops
// the program: calling it is a programming error.
class TBspEntry {
public:
    virtual ~TBspEntry() = default;

    // Parses the object from one whole file image, which must outlive the object's use.
    virtual void LoadFromMemory(TBspMemLocation Location);
    // Reads the object's fields at Cursor and advances Cursor past them.
    virtual void ReadFromMemory(uint8_t*& Cursor);
    // Appends a human-readable dump of the object.
    virtual void WriteToString(std::string& Text) const;

    TBspEntry() = default;

    // The memory block the object covers.
    virtual void GiveMemLocation(TBspMemLocation& Location) const;
    // Replaces FileName with the block of GiveMemLocation; the old file survives any failure.
    virtual void SaveToFile(const std::string& FileName) const;
    // Reads the whole file into a new block, parses it with LoadFromMemory and hands the block to
    // the caller, who keeps it alive as long as the object's addresses are used. On failure no
    // block remains.
    [[nodiscard]] virtual TMemoryBlock LoadFromFile(const std::string& FileName);

protected:
    TBspEntry(const TBspEntry&) = default;
    TBspEntry& operator=(const TBspEntry&) = default;
    TBspEntry(TBspEntry&&) = default;
    TBspEntry& operator=(TBspEntry&&) = default;
};

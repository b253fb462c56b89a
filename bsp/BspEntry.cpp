/*
 * Supplies the shared file steps of the map model on top of operations that derived classes
 * override. Saving asks the object for its block and writes it; loading reads a file and has the
 * object parse it. An operation left without an override ends in the common fault, which prints
 * its name and aborts.
 */
#include "bsp/BspEntry.h"

#include "core/CheckedMath.h"
#include "core/InputFile.h"
#include "core/SafeFileWriter.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void abstractOperationFault(const char* Operation) {
    std::fprintf(stderr, "Abstract operation TBspEntry::%s called\n", Operation);
    std::abort();
}

} // namespace

void TBspEntry::LoadFromMemory(TBspMemLocation) { abstractOperationFault("LoadFromMemory"); }

void TBspEntry::ReadFromMemory(uint8_t*&) { abstractOperationFault("ReadFromMemory"); }

void TBspEntry::WriteToString(std::string&) const { abstractOperationFault("WriteToString"); }

void TBspEntry::GiveMemLocation(TBspMemLocation&) const { abstractOperationFault("GiveMemLocation"); }

void TBspEntry::SaveToFile(const std::string& FileName) const {
    TBspMemLocation Location;
    GiveMemLocation(Location);
    // A plain cast would turn a negative size into a huge count.
    WriteFileSafely(FileName, {Location.Address, rangeCheck<size_t>(Location.Size)});
}

TMemoryBlock TBspEntry::LoadFromFile(const std::string& FileName) {
    TMemoryBlock Block = TInputFile(FileName).ReadWhole();
    LoadFromMemory(LocationOf(Block));
    return Block;
}

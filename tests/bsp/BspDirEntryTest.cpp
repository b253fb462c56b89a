/*
 * Checks the text line a directory entry writes about itself, with the same offset and size for
 * each case, so that only the name and the element size make the lines differ.
 */
#include "bsp/BspDirEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(BspDirEntry, DumpCountsRecordsOnlyForLumpsMadeOfThem) {
    const struct {
        const char* Case;
        TBspDirEntry Entry;
        const char* Expected;
    } Cases[] = {
        {"made by the base constructor", TBspDirEntry(), "\t\tOffset : 00000074\t\tSize : 0000001C\r\n"},
        {"a lump without records", TBspDirEntry("Entities", 4, -1),
         "Entities\t\tOffset : 00000074\t\tSize : 0000001C\r\n"},
        {"a lump of 8-byte records", TBspDirEntry("HullBounds", 0, 8),
         "HullBounds\t\tOffset : 00000074\t\tSize : 0000001C\t\tNumber : 3\r\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Case);
        TBspDirEntry Entry = Case.Entry;
        Entry.Offset = 0x74;
        Entry.Size = 0x1C;
        std::string Text;
        Entry.WriteToString(Text);
        EXPECT_EQ(Text, Case.Expected);
    }
}

} // namespace

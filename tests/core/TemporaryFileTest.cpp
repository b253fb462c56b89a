/*
 * A temporary file is made in a folder, filled through Output and then renamed over the target;
 * one that is never renamed disappears with its object. Each test runs for both namings: a name
 * from the start, or none until the rename where the file system allows it.
 */
#include "core/TemporaryFile.h"
#include "tests/support/ExpectError.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using TNaming = TTemporaryFile::TNaming;

const struct {
    const char* Case;
    TNaming Naming;
} Namings[] = {{"named late", TNaming::LateWherePossible}, {"named from the start", TNaming::FromTheStart}};

TEST(TemporaryFile, TakesTheTargetsPlaceWithAShortNameOfItsOwn) {
    for (const auto& Way : Namings) {
        SCOPED_TRACE(Way.Case);
        TestFolder Folder;
        // With ".bsp" the name is 255 bytes long, the most Linux takes, so a temporary name cannot
        // be the target's with something added.
        const std::string Name = std::string(251, 'm') + ".bsp";
        const std::string Target = Folder.Write(Name, Bytes(10, 1));
        const Bytes Contents(5000, 2);
        TTemporaryFile Temporary(Folder.Path(), Way.Naming);
        Temporary.Output().Write(Contents);
        const std::vector<std::string> Names = NamesIn(Folder.Path());
        // Asking for a late name gives an early one where the folder takes no unnamed files, so
        // both cases expect two names. The leading dot sorts before 'm', which puts the temporary
        // file first; its name is the 9 characters of the prefix and 6 more.
        if (Way.Naming == TNaming::FromTheStart || !FolderTakesUnnamedFiles(Folder.Path())) {
            ASSERT_EQ(Names.size(), 2U);
            EXPECT_EQ(Names[0].substr(0, 9), ".gralith-");
            EXPECT_EQ(Names[0].size(), 15U);
        } else {
            EXPECT_EQ(Names, std::vector<std::string>{Name}) << "no name while the bytes are written";
        }
        Temporary.RenameOver(Target);
        EXPECT_EQ(ReadFileBytes(Target), Contents);
        EXPECT_EQ(NamesIn(Folder.Path()), std::vector<std::string>{Name});
    }
}

TEST(TemporaryFile, OneNeverRenamedLeavesNothing) {
    for (const auto& Way : Namings) {
        SCOPED_TRACE(Way.Case);
        TestFolder Folder;
        {
            // The inner scope destroys the object before the folder is listed, as its destructor
            // does the removing.
            TTemporaryFile Temporary(Folder.Path(), Way.Naming);
            Temporary.Output().Write(Bytes(100, 3));
        }
        EXPECT_TRUE(NamesIn(Folder.Path()).empty());
    }
}

TEST(TemporaryFile, AFolderThatDoesNotExistTakesNone) {
    for (const auto& Way : Namings) {
        SCOPED_TRACE(Way.Case);
        TestFolder Folder;
        EXPECT_ERROR(TTemporaryFile(Folder.PathOf("missing"), Way.Naming), EInOutError, "File not found");
    }
}

} // namespace

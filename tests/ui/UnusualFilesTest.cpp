/*
 * Drives the window through a scripted user to check that refusing a file leaves the open map in
 * place and the window usable.
 */
#include "platform/ListBox.h"
#include "tests/support/NamedPipe.h"
#include "tests/ui/VornicProbe.h"
#include "tests/ui/WindowFixture.h"

#include <QApplication>
#include <QPushButton>

namespace {

using UnusualFilesTest = WindowTest;

TEST_F(UnusualFilesTest, ANamedPipeChosenAsTheMapIsRefusedAtOnceAndTheOpenMapStays) {
    OpenBuiltMap(BuildMap({{"wall", 16, 16}, {"floor", 32, 32}}).Image);
    const TNamedPipe Pipe(Folder.PathOf("pipe.bsp"));
    ExpectOpenDialog(Pipe.Path());
    // Both expectations are queued before the click, because the dialog and the error box come up
    // while click() is still running.
    User.ExpectErrorBox(QStringLiteral("The file is a named pipe, not a regular file."));
    Find<QPushButton>("btLoad")->click();
    EXPECT_TRUE(User.AllAnswered());
    EXPECT_TRUE(TfVornicProbe::BspLoaded(*Window));
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 2);

    OpenBuiltMap(BuildMap({{"sky", 16, 16}}).Image, "next.bsp");
    EXPECT_EQ(Find<TListBox>("MipNames")->count(), 1) << "the window goes on taking commands";
}

} // namespace

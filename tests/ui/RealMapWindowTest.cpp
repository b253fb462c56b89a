// The window over the real maps of the shared fixtures, where they are beside the project.

#include "platform/ListBox.h"
#include "tests/support/SharedFixtures.h"
#include "tests/ui/WindowFixture.h"

#include <QPushButton>

namespace {

class RealMapWindowTest : public WindowTest {
protected:
    void OpenFixtureMap(const std::string& Name) { OpenMap(FixturePath("maps/" + Name)); }
};

TEST_F(RealMapWindowTest, ListsEveryTextureOfEachRealMapInDirectoryOrder) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    for (const char* Name : {"b_nail0.bsp", "q1_cube.bsp", "am1.bsp", "start.bsp", "bunkers.bsp", "void3.bsp",
                             "golgotha.bsp", "full256.bsp"}) {
        SCOPED_TRACE(Name);
        // The model reads the same file apart from the window, so the expected count, order and
        // names do not depend on what the window loaded.
        const ModelOfMap Model(FixturePath(std::string("maps/") + Name));
        OpenFixtureMap(Name);
        EXPECT_TRUE(TfVornicProbe::BspLoaded(*Window));
        const TListBox* List = Find<TListBox>("MipNames");
        // This must stop the test on a mismatch: item() returns null past the end of the list, and
        // the loop below dereferences it.
        ASSERT_EQ(List->count(), Model.Directory.NumTex);
        for (int32_t Index = 0; Index < Model.Directory.NumTex; ++Index)
            EXPECT_EQ(List->item(Index)->text().toStdString(), Model.Entry(Index).NameText());
    }
}

TEST_F(RealMapWindowTest, SavingRightAfterOpeningWritesTheSameBytes) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    OpenFixtureMap("am1.bsp");
    // Nothing is edited between opening and saving, so any reordering or tidying of the map on the
    // way through would show as a byte difference.
    ExpectSaveDialog(Folder.PathOf("copy.bsp"));
    Find<QPushButton>("btSave")->click();
    EXPECT_EQ(ReadFileBytes(Folder.PathOf("copy.bsp")), ReadFileBytes(FixturePath("maps/am1.bsp")));
}

// am1's last slot is -1: after the largest offset moves to the end, entry 21 reads a header one
// byte before the texture lump.
TEST_F(RealMapWindowTest, Am1sTextureLeftOutIsListedButNotDrawn) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    OpenFixtureMap("am1.bsp");
    User.ExpectErrorBox(QStringLiteral(
        "Texture 21 lies outside the map file (its size, 8411136 x 9814016 texels, does not fit in 32 bits)."));
    // setSliderPosition acts like a user's drag and raises Change, which SetPosition does not. The
    // error box opens during this call, so it has to be announced before it. The product of the
    // two sides is about 8.3e13, far above 2^32, yet the captions still show both.
    Slider()->setSliderPosition(21);
    EXPECT_EQ(Caption("MipEntryX").toStdString(), "8411136");
    EXPECT_EQ(Caption("MipEntryY").toStdString(), "9814016");
    EXPECT_TRUE(SubMip(1)->isHidden());
}

TEST_F(RealMapWindowTest, TheVersion29OriginalIsRefused) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    ExpectOpenDialog(FixturePath("v29/start.bsp"));
    User.ExpectErrorBox(QStringLiteral("Wrong BSP file version."));
    Find<QPushButton>("btLoad")->click();
    EXPECT_FALSE(TfVornicProbe::BspLoaded(*Window));
}

TEST_F(RealMapWindowTest, TheVersion29OriginalOpensWhenNamedAtStart) {
    SKIP_WITHOUT_SHARED_FIXTURES();
    const ModelOfMap Model(FixturePath("maps/start.bsp"));
    // The same file that the Load button refuses is accepted on this path. Its list is compared
    // with the model of maps/start.bsp.
    Window->OpenMapAtStart(QString::fromStdString(FixturePath("v29/start.bsp")));
    const TListBox* List = Find<TListBox>("MipNames");
    ASSERT_EQ(List->count(), Model.Directory.NumTex) << "the same texture lump as its version-23 copy";
    for (int32_t Index = 0; Index < List->count(); ++Index)
        EXPECT_EQ(List->item(Index)->text().toStdString(), Model.Entry(Index).NameText());
}

} // namespace

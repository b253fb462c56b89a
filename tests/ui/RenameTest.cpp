/*
 * Renames textures in a real window by way of the list's in-place editor and compares the list's
 * text, the bytes of the map and the undo stack. RenameByKeys selects a row and opens the editor
 * with F2, then TypeIntoEditor fills it in and waits until the list has the focus again. Boxes the
 * rename will raise are announced to User before the keys are sent, because they come up while the
 * keys are handled. Expected maps are built from the fixture's Map by replacing one name field.
 */
#include "platform/ListBox.h"
#include "tests/ui/EditingFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// The start that the refusal messages share; each case adds its own reason after it.
const QString NameRule = QStringLiteral("A texture's name is 1 to 15 bytes of printable ASCII; ");

class RenameTest : public EditingTest {
protected:
    void SetUp() override {
        // The tests address these by position: wall is 0, other 1 and third 2, in the list as in
        // the map.
        OpenTextures({{"wall", 32, 32}, {"other", 16, 16}, {"third", 64, 32}});
        ShowActive();
    }
    TListBox* List() const { return Find<TListBox>("MipNames"); }
    // The editor the list opened over an item, which has the keyboard.
    QLineEdit* Editor() const {
        // Gives null when nothing or another kind of widget has the focus. A line edit outside the
        // list is returned too, but with a failure recorded.
        auto* Line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (Line == nullptr || !List()->isAncestorOf(Line))
            ADD_FAILURE() << "no editor over the list has the focus";
        return Line;
    }
    // F2 on the list with texture Index selected, the editor's text replaced by Typed, then Key.
    void RenameByKeys(int Index, const QString& Typed, Qt::Key Key = Qt::Key_Return) {
        List()->setFocus();
        // The click goes to the viewport, because that is where an item view takes the mouse and
        // what visualItemRect measures from.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(Index)).center());
        // Makes sure the click made Index the current texture. A failed ASSERT leaves only this
        // helper, and the test itself goes on.
        ASSERT_EQ(Slider()->Position(), Index);
        QTest::keyClick(List(), Qt::Key_F2);
        TypeIntoEditor(Typed, Key);
    }
    void TypeIntoEditor(const QString& Typed, Qt::Key Key) {
        QLineEdit* Line = Editor();
        ASSERT_NE(Line, nullptr);
        // Selecting all and deleting first means that an empty Typed leaves the field empty
        // instead of keeping the old name.
        QTest::keyClick(Line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Line, Qt::Key_Delete);
        // Each letter travels as the event's text, so one like "é" needs no key code of its own.
        for (const QChar Letter : Typed)
            QTest::sendKeyEvent(QTest::Click, Line, Qt::Key_unknown, QString(Letter), Qt::NoModifier);
        QTest::keyClick(Line, Key);
        // Enter ends the edit once the events already posted have run.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == List(); }));
    }
    QString ItemText(int Index) const { return List()->item(Index)->text(); }
    // The map as it was opened, with the name field of texture Index holding Name and zeros.
    Bytes OpenedWithName(int Index, const std::string& Name) const {
        Bytes Image = Map.Image;
        const size_t Header = Map.TextureHeaderAt(static_cast<size_t>(Index));
        // All 16 bytes of the field are cleared before the copy, so a short name is not followed
        // by the rest of a longer one. A name of the full 15 bytes still ends in a zero.
        std::fill_n(Image.begin() + static_cast<long>(Header), 16, 0);
        std::copy(Name.begin(), Name.end(), Image.begin() + static_cast<long>(Header));
        return Image;
    }
    static TMessageRequest ClashQuestion(const QString& Clash) {
        return {Clash + QStringLiteral(".\n\nRename it all the same?"),
                QStringLiteral("Confirm"),
                TMessageIcon::Question,
                {TModalResult::Yes, TModalResult::No}};
    }
    const QUndoStack& Stack() const { return TfVornicProbe::UndoStack(*Window); }
};

} // namespace

TEST_F(RenameTest, F2RenamesInTheListAsOneStepThatCtrlZUndoes) {
    RenameByKeys(2, QStringLiteral("brick"));
    EXPECT_EQ(ItemText(2), QStringLiteral("brick"));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), OpenedWithName(2, "brick"));
    EXPECT_TRUE(Window->isWindowModified());
    EXPECT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("Rename"));

    // One undo has to restore the bytes and clear the modified mark as well; adding Shift does the
    // rename again.
    Press(Qt::Key_Z);
    EXPECT_EQ(ItemText(2), QStringLiteral("third"));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Map.Image);
    EXPECT_FALSE(Window->isWindowModified());
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ItemText(2), QStringLiteral("brick"));
    EXPECT_TRUE(Window->isWindowModified());
}

// The first attempt types a new name but leaves with Escape, the second confirms the name already
// there. A count of 0 means that neither put even an empty step on the undo stack.
TEST_F(RenameTest, EscapeOrTheSameNameChangesNothing) {
    RenameByKeys(0, QStringLiteral("brick"), Qt::Key_Escape);
    RenameByKeys(0, QStringLiteral("wall"));
    EXPECT_EQ(ItemText(0), QStringLiteral("wall"));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Map.Image);
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(Stack().count(), 0);
}

TEST_F(RenameTest, ABadNameIsRefusedWithTheRulesMessage) {
    // Each case breaks the rule in its own way. The letters a to q make 17 bytes, two over the
    // limit; "é" is the bytes C3 A9 in UTF-8, and the message names the first; the last is empty.
    const struct {
        QString Typed;
        QString Message;
    } Cases[] = {
        {QStringLiteral("abcdefghijklmnopq"), NameRule + QStringLiteral("\"abcdefghijklmnopq\" is 17 bytes.")},
        {QStringLiteral("caf\u00E9"), NameRule + QStringLiteral("the new name holds byte 0xC3.")},
        {QString(), NameRule + QStringLiteral("the new name is empty.")},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Typed.toStdString());
        User.ExpectErrorBox(Case.Message);
        RenameByKeys(0, Case.Typed);
        EXPECT_TRUE(User.AllAnswered());
        EXPECT_EQ(ItemText(0), QStringLiteral("wall"));
    }
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Map.Image);
    EXPECT_FALSE(Window->isWindowModified());
}

TEST_F(RenameTest, AnotherTexturesNameIsTakenOnlyWhenTheUserSaysSo) {
    const QString Clash =
        QStringLiteral("Texture 1 is named \"other\" already, which the game takes for the same name");
    // "OTHER" differs from "other" only in case and still counts as a clash. After No the map is
    // untouched, so the same rename can be tried again; Yes writes the name in the capitals typed.
    User.ExpectMessage(ClashQuestion(Clash), TModalResult::No);
    RenameByKeys(0, QStringLiteral("OTHER"));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), Map.Image);
    User.ExpectMessage(ClashQuestion(Clash), TModalResult::Yes);
    RenameByKeys(0, QStringLiteral("OTHER"));
    EXPECT_EQ(ItemText(0), QStringLiteral("OTHER"));
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), OpenedWithName(0, "OTHER"));
}

TEST_F(RenameTest, SaysWhenTheNewNameChangesWhatTheGameDoesWithIt) {
    // A notice informs and does not ask, so the rename goes through without an answer to choose.
    User.ExpectNotice(QStringLiteral("*slime: the game will draw it as a liquid."));
    RenameByKeys(1, QStringLiteral("*slime"));
    EXPECT_TRUE(User.AllAnswered());
    EXPECT_EQ(ItemText(1), QStringLiteral("*slime"));
}

TEST_F(RenameTest, ThePopupMenusRenameEditsTheCurrentTexturesName) {
    ShowTexture(1);
    PressOn(1);
    // Nothing here selects a row or presses F2: the menu item itself has to open the editor and
    // give it the focus, or TypeIntoEditor would not find it.
    Choose("Rename1");
    TypeIntoEditor(QStringLiteral("ground"), Qt::Key_Return);
    EXPECT_EQ(TfVornicProbe::MapImage(*Window), OpenedWithName(1, "ground"));
}

// The varied map's slot SharedSlot names the miptex of the slot before it: both are one texture.
TEST_F(RenameTest, RenamesEverySlotOfASharedMiptexAndUndoesThemTogether) {
    const TVariedMap Varied = OpenVariedMap();
    ShowActive();
    const auto Shared = static_cast<int>(Varied.SharedSlot);
    const QString Before = ItemText(Shared);
    // Both slots must show one name to begin with, or the checks below would not prove that they
    // change together.
    ASSERT_EQ(ItemText(Shared - 1), Before);
    RenameByKeys(Shared, QStringLiteral("shared"));
    EXPECT_EQ(ItemText(Shared - 1), QStringLiteral("shared"));
    EXPECT_EQ(ItemText(Shared), QStringLiteral("shared"));
    // A single undo has to bring back both slots.
    Press(Qt::Key_Z);
    EXPECT_EQ(ItemText(Shared - 1), Before);
    EXPECT_EQ(ItemText(Shared), Before);
}

TEST_F(RenameTest, NeedsAMap) {
    // A fresh window takes the place of the one SetUp opened a map in, so both ways to the command
    // have to be disabled from the start.
    Window = std::make_unique<TfVornic>();
    EXPECT_FALSE(Find<QAction>("Rename1")->isEnabled());
    EXPECT_FALSE(Find<QAction>("ActionRename")->isEnabled());
}

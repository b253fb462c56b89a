/*
 * Runs the real Qt dialogs that TQtModalSeam opens and checks what it answers. The seam's calls
 * block until the dialog closes, so each test first arms a timer through WhenADialogOpens and only
 * then calls AskFileName or AskMessage. The timer fires inside the dialog's own event loop, where
 * the callback inspects the dialog and ends it. Control then returns to the test, which compares
 * the answer. Arming after the call would leave nobody to close the dialog.
 */
#include "platform/QtModalSeam.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the next modal dialog once it is up, as a user would.
void WhenADialogOpens(std::function<void(QWidget*)> Act) {
    // The timer has to outlive this function, so it is on the heap without a parent and deletes
    // itself once it has found a dialog.
    auto* Poll = new QTimer;
    QObject::connect(Poll, &QTimer::timeout, [Poll, Act] {
        QWidget* Dialog = QApplication::activeModalWidget();
        if (Dialog == nullptr || !Dialog->isVisible())
            return;
        // Stopped before Act runs, since Act may let events through and a second timeout would act
        // twice. deleteLater is needed because this code runs inside the timer's own signal.
        Poll->stop();
        Poll->deleteLater();
        Act(Dialog);
    });
    Poll->start(20);
}

// The filter text alternates captions and patterns between bars, which makes two filters here.
// Answers number them from 1, so "Other" is 2.
TFileRequest BspRequest(TFileDialogKind Kind, TFileDialogOptions Options) {
    return {Kind, QStringLiteral("Quake BSP Map files (*:BSP)|*.BSP|Other|*.X"), 1, {}, QStringLiteral("BSP"), Options};
}

// Finds the name field by the object name it has in Qt's own file dialog. accept() is called
// through QDialog because QFileDialog declares it protected; being virtual, it still runs the file
// dialog's checks of the name.
void TypeNameAndAccept(QWidget* Dialog, const QString& Name) {
    Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Name);
    static_cast<QDialog*>(Dialog)->accept();
}

} // namespace

TEST(QtDialogsTest, OpenDialogGivesTheChosenFileAndFilter) {
    TestFolder Folder;
    // The file has to be on disk, as a dialog in ExistingFile mode does not accept a name that is
    // missing.
    const std::string Path = Folder.Write("map.bsp", Bytes(4, 0));
    WhenADialogOpens([&](QWidget* Dialog) {
        auto* Files = static_cast<QFileDialog*>(Dialog);
        // The first caption already has parentheses, but "*:BSP" in them is only text; the real
        // pattern follows in a second pair.
        EXPECT_EQ(Files->nameFilters(),
                  QStringList({QStringLiteral("Quake BSP Map files (*:BSP) (*.BSP)"), QStringLiteral("Other (*.X)")}));
        EXPECT_EQ(Files->fileMode(), QFileDialog::ExistingFile);
        Files->selectNameFilter(QStringLiteral("Other (*.X)"));
        TypeNameAndAccept(Dialog, QString::fromStdString(Path));
    });
    TQtModalSeam Seam;
    const auto Answer = Seam.AskFileName(BspRequest(TFileDialogKind::Open, {.FileMustExist = true}));
    ASSERT_TRUE(Answer.has_value());
    EXPECT_EQ(Answer->FileName.toStdString(), Path);
    EXPECT_EQ(Answer->FilterIndex, 2);
}

TEST(QtDialogsTest, SaveDialogTakesANewNameAndAddsTheDefaultExtension) {
    TestFolder Folder;
    WhenADialogOpens([&](QWidget* Dialog) {
        EXPECT_EQ(static_cast<QFileDialog*>(Dialog)->acceptMode(), QFileDialog::AcceptSave);
        // The option is a negative one: false means that Qt asks before overwriting. No new.BSP
        // exists here, so no second dialog comes up to block the test.
        EXPECT_FALSE(static_cast<QFileDialog*>(Dialog)->testOption(QFileDialog::DontConfirmOverwrite));
        TypeNameAndAccept(Dialog, QString::fromStdString(Folder.PathOf("new")));
    });
    TQtModalSeam Seam;
    const auto Answer = Seam.AskFileName(BspRequest(TFileDialogKind::Save, {.OverwritePrompt = true}));
    ASSERT_TRUE(Answer.has_value());
    EXPECT_EQ(Answer->FileName.toStdString(), Folder.PathOf("new.BSP"));
}

// The folder the window asks for is where the real dialog opens, unless it proposes a name with a
// folder of its own.
TEST(QtDialogsTest, FileDialogStartsInTheFolderAskedForUnlessTheNameProposedHasOne) {
    TestFolder Folder;
    TestFolder Other;
    const struct {
        const char* Name;
        QString FileName;
        std::string Expected;
    } Cases[] = {
        {"no name proposed", {}, Folder.Path()},
        {"a bare name", QStringLiteral("map.bsp"), Folder.Path()},
        {"a name in another folder", QString::fromStdString(Other.PathOf("map.bsp")), Other.Path()},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::string Opened;
        WhenADialogOpens([&](QWidget* Dialog) {
            // Read while the dialog is still up. Capturing by reference is sound because
            // AskFileName returns only after this callback has closed the dialog.
            Opened = static_cast<QFileDialog*>(Dialog)->directory().absolutePath().toStdString();
            static_cast<QDialog*>(Dialog)->reject();
        });
        TFileRequest Request = BspRequest(TFileDialogKind::Save, {});
        Request.FileName = Case.FileName;
        Request.Directory = QString::fromStdString(Folder.Path());
        TQtModalSeam Seam;
        EXPECT_FALSE(Seam.AskFileName(Request).has_value());
        EXPECT_EQ(Opened, Case.Expected);
    }
}

TEST(QtDialogsTest, CancelledFileDialogGivesNothing) {
    WhenADialogOpens([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->reject(); });
    TQtModalSeam Seam;
    EXPECT_FALSE(Seam.AskFileName(BspRequest(TFileDialogKind::Open, {})).has_value());
}

TEST(QtDialogsTest, MessageBoxShowsItsButtonsInOrderAndAnswersThePressedOne) {
    WhenADialogOpens([](QWidget* Dialog) {
        auto* Box = static_cast<QMessageBox*>(Dialog);
        EXPECT_EQ(Box->windowTitle().toStdString(), "Confirm");
        EXPECT_EQ(Box->icon(), QMessageBox::Question);
        EXPECT_EQ(Box->text().toStdString(), "Save?\n\nReally?") << "carriage returns are not drawn";
        QStringList Captions;
        for (QAbstractButton* Button : Box->buttons())
            Captions.append(Button->text());
        // Sorted so that the comparison does not depend on the order in which Qt lists the
        // buttons; "&" sorts before "C".
        Captions.sort();
        EXPECT_EQ(Captions, QStringList({QStringLiteral("&No"), QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
        for (QAbstractButton* Button : Box->buttons())
            if (Button->text() == QStringLiteral("&No"))
                Button->click();
    });
    TQtModalSeam Seam;
    EXPECT_EQ(Seam.AskMessage({QStringLiteral("Save?\n\r\n\rReally?"),
                               QStringLiteral("Confirm"),
                               TMessageIcon::Question,
                               {TModalResult::Yes, TModalResult::No, TModalResult::Cancel}}),
              TModalResult::No);
}

// A question of Yes and No closed without either answers neither, so the program can tell it
// from No.
TEST(QtDialogsTest, EscapeOrTheCloseButtonAnswersNeitherYesNorNo) {
    // Left to itself, Qt makes a lone button of the No role the one that Escape presses, so a
    // plain message box would answer No here.
    const TMessageRequest YesNo{QStringLiteral("Sure?"),
                                QStringLiteral("Confirm"),
                                TMessageIcon::Question,
                                {TModalResult::Yes, TModalResult::No}};
    for (const bool ByKey : {true, false}) {
        SCOPED_TRACE(ByKey ? "Escape" : "close button");
        WhenADialogOpens([ByKey](QWidget* Dialog) {
            if (ByKey)
                QTest::keyClick(Dialog, Qt::Key_Escape);
            else
                Dialog->close();
        });
        TQtModalSeam Seam;
        EXPECT_EQ(Seam.AskMessage(YesNo), TModalResult::None);
    }
}

TEST(QtDialogsTest, EscapeAnswersCancel) {
    // reject() ends the box without a click on any button. With Cancel on offer that has to come
    // back as Cancel, where a box of Yes and No gives None.
    WhenADialogOpens([](QWidget* Dialog) { static_cast<QDialog*>(Dialog)->reject(); });
    TQtModalSeam Seam;
    EXPECT_EQ(Seam.AskMessage({QStringLiteral("?"),
                               QStringLiteral("Confirm"),
                               TMessageIcon::Question,
                               {TModalResult::Yes, TModalResult::No, TModalResult::Cancel}}),
              TModalResult::Cancel);
}

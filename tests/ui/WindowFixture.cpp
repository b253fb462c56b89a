/*
 * Holds the shared steps of the window tests: clearing stored settings, queuing dialog answers,
 * opening maps and looking up controls. A test first queues what the scripted User is to expect
 * and answer, then triggers the command that raises the dialog. The request builders spell out the
 * expected message boxes and file dialogs in one place.
 */
#include "tests/ui/WindowFixture.h"

#include "bsp/MapOpening.h"
#include "platform/Label.h"

#include <QSettings>
#include <QTest>

const QString UnsavedChangesQuestion =
    QStringLiteral("You have made changes to one or more Mip textures.\n\r\n\rWould you like to save these changes?");

TMessageRequest UnsavedChangesBox() {
    return {UnsavedChangesQuestion,
            QStringLiteral("Confirm"),
            TMessageIcon::Question,
            {TModalResult::Yes, TModalResult::No, TModalResult::Cancel}};
}

TMessageRequest AboutBox() {
    return {QStringLiteral("Gralith - Mip Texture ripper and modifier version 1.01\r\n\r\n"
                           "Browse, export, import and resample the mip textures of Quake maps.\r\n"
                           "Written for texture artists and map makers."),
            QStringLiteral("Information"),
            TMessageIcon::Information,
            {TModalResult::OK}};
}

TFileRequest OpenMapRequest() {
    return {TFileDialogKind::Open,
            QStringLiteral("Quake BSP Map files (*:BSP)|*.BSP|Maps of any version (*.bsp *.BSP)|*.bsp;*.BSP"),
            1,
            {},
            QStringLiteral("BSP"),
            {.HideReadOnly = true, .PathMustExist = true, .FileMustExist = true}};
}

namespace {

// Unlike the open request, this one has a single filter and asks for an overwrite prompt instead
// of a file that must exist.
TFileRequest SaveMapRequest() {
    return {TFileDialogKind::Save,
            QStringLiteral("Quake BSP map files (*.BSP)|*.BSP"),
            1,
            {},
            QStringLiteral("BSP"),
            {.HideReadOnly = true, .PathMustExist = true, .OverwritePrompt = true}};
}

} // namespace

namespace {

// Before the window exists, so it starts with nothing remembered.
bool ForgetSettings() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Gralith"), QStringLiteral("gralith")).clear();
    return true;
}

} // namespace

// Members are initialised in declaration order, so User and Folder exist and the settings are
// cleared before TfVornic is constructed. SettingsForgotten is a member only to hold that place;
// declared after Window, it would clear the settings too late.
WindowTest::WindowTest() : SettingsForgotten(ForgetSettings()), Window(std::make_unique<TfVornic>()) {
    Window->resize(608, 331);
}

TSubMipImage* WindowTest::SubMip(int Number) const {
    const std::string Name = "SubMip" + std::to_string(Number);
    return Find<TSubMipImage>(Name.c_str());
}

QString WindowTest::Caption(const char* LabelName) const { return Find<QLabel>(LabelName)->text(); }

void WindowTest::ExpectOpenDialog(const std::string& Path) {
    User.ExpectFileDialog(OpenMapRequest(), TFileAnswer{QString::fromStdString(Path), 1});
}

void WindowTest::ExpectSaveDialog(const std::string& Path) {
    User.ExpectFileDialog(SaveMapRequest(), TFileAnswer{QString::fromStdString(Path), 1});
}

// An empty optional in place of a TFileAnswer stands for the user cancelling the dialog.
void WindowTest::ExpectSaveDialogCancelled() { User.ExpectFileDialog(SaveMapRequest(), std::nullopt); }

void WindowTest::OpenMap(const std::string& Path) {
    ExpectOpenDialog(Path);
    // Calls the handler directly instead of clicking btLoad, so the answer must already be queued.
    Window->btLoadClick(Window.get());
}

std::string WindowTest::OpenBuiltMap(const Bytes& Map, const std::string& Name) {
    const std::string Path = Folder.Write(Name, Map);
    OpenMap(Path);
    return Path;
}

TVariedMap WindowTest::OpenVariedMap(size_t Count, const std::string& Name) {
    TVariedMap Varied = BuildVariedMap(Count);
    OpenBuiltMap(Varied.Map.Image, Name);
    return Varied;
}

void WindowTest::ShowActive() {
    Window->show();
    Window->activateWindow();
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
}

void WindowTest::Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers) { QTest::keyClick(Window.get(), Key, Modifiers); }

std::array<qint64, 4> WindowTest::PictureKeys() const {
    return {SubMip(1)->Picture().cacheKey(), SubMip(2)->Picture().cacheKey(), SubMip(3)->Picture().cacheKey(),
            SubMip(4)->Picture().cacheKey()};
}

// This is the free function, not WindowTest::OpenMap, so no window or dialog takes part.
ModelOfMap::ModelOfMap(const std::string& Path) { OpenMap(File, Path, Directory); }

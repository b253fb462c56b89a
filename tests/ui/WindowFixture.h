#pragma once

#include "platform/SubMipImage.h"
#include "platform/TrackBar.h"
#include "tests/support/MapBuilder.h"
#include "tests/support/ScriptedModalSeam.h"
#include "tests/support/TestFolder.h"
#include "tests/support/VariedMap.h"
#include "tests/ui/VornicProbe.h"
#include "ui/Vornic.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>

// A fresh window for each test, with the scripted user installed before it exists and nothing
// remembered from an earlier test.
class WindowTest : public testing::Test {
protected:
    WindowTest();

    template <typename Control> Control* Find(const char* Name) const {
        auto* Found = Window->findChild<Control*>(QString::fromLatin1(Name));
        if (Found == nullptr)
            ADD_FAILURE() << "No control named " << Name;
        return Found;
    }
    TSubMipImage* SubMip(int Number) const;
    TTrackBar* Slider() const { return Find<TTrackBar>("TrackBar1"); }
    QString Caption(const char* LabelName) const;

    // Presses Load and picks Path in the open dialog.
    void OpenMap(const std::string& Path);
    // Writes Map into the test's folder and opens it.
    std::string OpenBuiltMap(const Bytes& Map, const std::string& Name = "built.bsp");
    // Writes the varied map of Count textures into the test's folder as Name and opens it.
    TVariedMap OpenVariedMap(size_t Count = 40, const std::string& Name = "varied.bsp");
    void ExpectOpenDialog(const std::string& Path);
    void ExpectSaveDialog(const std::string& Path);
    void ExpectSaveDialogCancelled();
    // Shows the window as the active one, so keys reach its actions as a user's keys do.
    void ShowActive();
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::ControlModifier);
    // The key of each image's picture, which changes exactly when the image is drawn.
    std::array<qint64, 4> PictureKeys() const;

    TScriptedModalSeam User;
    TestFolder Folder;
    bool SettingsForgotten;
    std::unique_ptr<TfVornic> Window;
};

// The texture directory of a map file, read by the model alone.
struct ModelOfMap {
    explicit ModelOfMap(const std::string& Path);
    const TBspMipEntry& Entry(int Index) const { return Directory.GetEntry(static_cast<uint8_t>(Index)); }

    TBspFile File;
    TBspMipHeader Directory;
};

extern const QString UnsavedChangesQuestion;
TMessageRequest UnsavedChangesBox();
TMessageRequest AboutBox();
// What the Load button asks of the file dialog.
TFileRequest OpenMapRequest();

#pragma once

#include "bsp/BspFile.h"
#include "bsp/BspMipHeader.h"
#include "imaging/ImportRules.h"
#include "imaging/Palette.h"
#include "imaging/PictureFile.h"
#include "imaging/SubMipConversion.h"
#include "imaging/TexturePalettes.h"
#include "platform/FileDialog.h"
#include "platform/ModalSeam.h"
#include "platform/UpDown.h"

#include <QKeySequence>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QUndoStack;
class TPaletteBitmap;
class TSubMipImage;
class TTexturePreview;
class TTextureSheetWindow;
struct TPreviewTexture;
struct TSheetMap;
namespace Ui {
class TfVornic;
}

// The program's one window: the open map, its texture directory and every handler through which
// the user drives them. Handlers are public and may be called directly with any sender; events
// reach them through one guard that shows what escapes in the application's error box.
class TfVornic : public QWidget {
    Q_OBJECT

public:
    explicit TfVornic(QWidget* Parent = nullptr);
    ~TfVornic() override;

    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    // Asks about unsaved changes before the window closes; CanClose false keeps it open.
    void FormCloseQuery(QObject* Sender, bool& CanClose);

    void btLoadClick(QObject* Sender);
    void btSaveClick(QObject* Sender);
    void About1Click(QObject* Sender);

    void TrackBar1Change(QObject* Sender);
    void MipNamesClick(QObject* Sender);
    void MipNamesDblClick(QObject* Sender);

    void btShowClick(QObject* Sender);
    void btRefreshClick(QObject* Sender);
    void ZoomLevelClick(QObject* Sender, TUpDown::TButton Button);
    void AutoShowClick(QObject* Sender);
    void ShowSubMip1Click(QObject* Sender);
    void ShowSubMip2Click(QObject* Sender);
    void ShowSubMip3Click(QObject* Sender);
    void ShowSubMip4Click(QObject* Sender);

    void SaveBMP1Click(QObject* Sender);
    void Load1Click(QObject* Sender);
    void Copy1Click(QObject* Sender);
    void Paste1Click(QObject* Sender);
    void Sample1Click(QObject* Sender);

    void SubMip1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void PopupMenu1Popup(QObject* Sender);

    // Rename... and F2 on the list: the current texture's name edited in place in the list.
    void Rename1Click(QObject* Sender);
    // The list's editor ended with Text for texture Index.
    void MipNamesEdited(QObject* Sender, int Index, const QString& Text);

    // The commands of the keyboard, each also an action of the window.
    void ActionUndoExecute(QObject* Sender);
    void ActionRedoExecute(QObject* Sender);
    void ActionSaveExecute(QObject* Sender);
    void ActionQuitExecute(QObject* Sender);
    void ActionCopyExecute(QObject* Sender);
    void ActionPasteExecute(QObject* Sender);
    void ActionZoomInExecute(QObject* Sender);
    void ActionZoomOutExecute(QObject* Sender);
    void ActionPreviousTextureExecute(QObject* Sender);
    void ActionNextTextureExecute(QObject* Sender);
    // F5 and the pop-up menu's Preview: the preview window, opened or brought to the front.
    void ActionPreviewExecute(QObject* Sender);
    // The pop-up menu's Palette...: a palette file (or a picture of 256 colours) for the textures
    // of maps that carry none of their own, remembered; Game palette returns to the game's own.
    void Palette1Click(QObject* Sender);
    void GamePalette1Click(QObject* Sender);
    // The palette file FileName becomes the map palette, or its error is shown and nothing changes.
    void UsePaletteFile(const QString& FileName);
    // F6 and the pop-up menu's Texture sheet: the texture sheet, opened or brought to the front.
    void ActionSheetExecute(QObject* Sender);
    // A click on the texture sheet's cell of texture Index: picked as a click in the list picks it;
    // a double-click also opens the preview.
    void TextureSheetClick(QObject* Sender, int Index);
    void TextureSheetDblClick(QObject* Sender, int Index);

    // Opens the map named on the command line; its errors are shown as for Load.
    void OpenMapAtStart(const QString& FileName);

    void ShowMip();
    // Writes the nearest palette index of each pixel of Bitmap into sub-mip SubMip (1 to 4) of
    // Entry, asking first whether the top left corner will do when the sizes differ, and shows
    // the sub-mip as written in Image. Takes Bitmap over.
    void ConvertBitMapToSubMip(std::unique_ptr<TPaletteBitmap> Bitmap, TSubMipImage* Image, int SubMip,
                               TBspMipEntry& Entry);
    // Sub-mips 2 to 4 of the current texture from the colours of sub-mip 1, as replace makes them.
    void SampleSubMips();
    // Places the four images for a sub-mip 1 of W x H texels at zoom Z, Gap pixels apart; images
    // of sub-mips not in Shown (bit 0 = sub-mip 1) are parked out of view.
    void ArrangeSubMips(int32_t W, int32_t H, int32_t Z, int32_t Gap, uint8_t Shown);
    QStringList MakeMipNameList(const TBspMipHeader& Header) const;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    friend struct TfVornicProbe; // lets tests see the window's state and stand in for commands

    // Vornic.cpp: making the window and keeping its commands in step with its state.
    void ConnectHandlers();
    template <typename Control, typename Signal>
    void OnEvent(Control* Sender, Signal Event, void (TfVornic::*Handler)(QObject*));
    void BuildPopupMenu();
    QAction* AddMenuOption(const char* Name, const QString& Caption, bool Checked);
    void ApplyFont();
    void PlaceOnScreen();
    // Enables each command of the window as its state allows; the one place that does.
    void UpdateCommandStates();
    // The caption, with the open map's name and the unsaved-changes mark.
    void UpdateCaption();
    // The textures may have been changed since the map was opened or last saved: whenever the undo
    // stack is away from its clean state, which an edit that changed no byte leaves too.
    bool Modified() const;
    // No edit is kept any more, and the map counts as unchanged: after an open, or without a map.
    void ForgetEdits();

    // VornicKeys.cpp: the keyboard's actions and the zoom by wheel.
    void BuildKeyActions();
    // An action of the window's, or with Owner one of Owner's alone, taken only while it has the focus.
    QAction* AddKeyAction(const char* Name, const QList<QKeySequence>& Sequences, void (TfVornic::*Handler)(QObject*),
                          QWidget* Owner = nullptr);
    void StepZoom(TUpDown::TButton Button);

    // VornicMapFile.cpp: opening and saving the map.
    bool HasUnsavedChanges() const;
    TModalResult AskToSaveChanges();
    // Asks about unsaved changes before another map replaces this one: true to go on.
    bool MayLeaveMap();
    // Which maps a way of opening takes: version 23 alone (Load with its own filter), or also the
    // later kinds of map that the model reads.
    enum class TMapKinds { Version23, Any };
    bool OpenMapFile(const QString& FileName, TMapKinds Kinds);
    // Opens FileName and shows it, or shows why it cannot be opened.
    void OpenMapNamed(const QString& FileName, TMapKinds Kinds);
    static QStringList FoldersOfRecentMaps();
    // Runs one of the map dialogs, in the folder of the open map, else of the last map.
    bool ExecuteMapDialog(TFileDialog& Dialog);
    // The folder of the map just opened or saved is the last map's from now on.
    static void RememberMapFolder(const QString& FileName);
    void ShowOpenedMap();
    void EnterNoMapState();
    void SaveMapAs(const QString& FileName);

    // VornicSelection.cpp and VornicDisplay.cpp: the current texture and its images.
    uint8_t CurrentIndex() const;
    // The current texture; with Pixels, also checked to lie inside the map, as every use of its
    // pixels or its whole block needs.
    enum class TTextureUse { Size, Pixels };
    TBspMipEntry& CurrentTexture(TTextureUse Use);
    // A map is open and the slot selected holds a texture the map does not embed (a slot of -1):
    // nothing to show, and nothing for a texture command to act on.
    bool NotEmbeddedSelected() const;
    std::array<TSubMipImage*, 4> SubMipImages() const;
    void HideSubMipImages();
    void SetSubMipTags(int Tag);
    // The sub-mips to show, bit 0 for sub-mip 1: those whose Show subMip box is checked.
    uint8_t ShownSubMips() const;
    void ShowChosenSubMips();
    // Everything TrackBar1Change does but bringing the commands up to date: true when it showed
    // the texture, which brought them up to date. On a failure they are brought up to date.
    bool FollowSelection(QObject* Sender);
    // ShowMip's drawing: false, with the images hidden, for a slot the map does not embed.
    bool ShowSelectedSubMips();
    void PlaceImage(TSubMipImage* Image, int32_t Left, int32_t Top, int32_t W, int32_t H, int32_t Z);
    void ParkImage(TSubMipImage* Image);
    void DrawSubMip(TSubMipImage* Image, const uint8_t* Pixels, int32_t Width, int32_t Height);
    TSubMipImage* ClickedImage() const;
    int ClickedSubMip() const;
    // The outlines of the full-bright texels over every image that shows the current texture,
    // while the pop-up menu's item asks for them.
    void UpdateHighlights();
    // The tooltip's words for texel Texel of the image of sub-mip SubMip; none unless that image
    // shows the current texture's sub-mip.
    QString TexelDescription(int SubMip, QPoint Texel);

    // VornicPalette.cpp: the palette of each texture, the map's palette and the line naming it.
    // Whether the selected texture carries its own palette (a version-30 map's).
    bool OwnPaletteSelected() const;
    // The palette texture Index is drawn in, as a palette object: its own, or the map's. Only for
    // a texture that passed CheckInsideImage.
    TPalette TexturePaletteObject(uint8_t Index) const;
    // The same for the current texture, checked to lie inside the map.
    TPalette CurrentPalette();
    // The map palette changed: every texture is drawn again in it.
    void MapPaletteChanged();
    void UpdatePaletteLine();
    // The palette file the settings remember, taken at start; one that cannot be read is forgotten.
    void RestoreRememberedPalette();

    // VornicPreview.cpp: the preview window, which follows the selection.
    // The texture selected, as the game draws it, or why it cannot be drawn.
    TPreviewTexture PreviewTexture() const;
    // The preview takes up the selection again after every change of the list's current item (the
    // window keeps it with the selection), of the list's items (a map opened or closed) and of the
    // undo stack (an edit, an undo or a redo), once the handler that made it is done.
    void ConnectPreview();

    // VornicSheet.cpp: the texture sheet, which follows the map, its edits and the selection.
    TSheetMap SheetMap() const;
    void ConnectSheet();

    // VornicDrops.cpp: files dropped on the window.
    struct TDrop {
        QString FileName;               // empty: the drop is refused
        TSubMipImage* Target = nullptr; // a picture's sub-mip; null for a map
        int FileType = 0;               // a picture's TextureFileType
    };
    TDrop DropOf(const QMimeData* Data, QPoint Position) const;
    void AnswerDrag(QDragMoveEvent* Event) const;
    TSubMipImage* SubMipImageAt(QPoint Position) const;

    // VornicUndo.cpp: every change of a texture's bytes is one step of the undo stack.
    // Runs Edit on the current texture and keeps what it changed as a step named Name, also when
    // Edit fails after changing bytes. The map counts as changed once Edit has run through, even
    // if no byte changed.
    void EditTexture(const QString& Name, const std::function<void()>& Edit);
    void RecordTextureEdit(const QString& Name, int Texture, const TBspMemLocation& Block,
                           const std::vector<uint8_t>& Before);
    // After a step was undone or redone: texture Texture selected and drawn from its bytes again.
    void ShowRestoredTexture(int Texture);

    // VornicRename.cpp: a texture's name, by the rules gralith-cli rename follows.
    void RenameTexture(int Texture, const QString& Text);

    // VornicEditing.cpp and VornicSampling.cpp: the commands that change textures.
    // Imports a file into the clicked sub-mip as the type of the dialog's FilterIndex.
    void ImportTextureFile(const QString& FileName, int FilterIndex);
    // The filter index of the type a file's name says it is, as Load's dialog counts them; 0 for
    // a file that is no texture.
    static int TextureFileType(const QString& FileName);
    QString ProposedExportName(const TBspMipEntry& Entry) const;
    void ImportPictureFile(const QString& FileName, std::optional<TPictureFormat> Format, TBspMipEntry& Entry);
    void ImportMipFile(const QString& FileName, TBspMipEntry& Entry);
    void ImportPalettedMipFile(const QString& FileName, TBspMipEntry& Entry);
    void ReadTextureHeaderAgain(int Texture);
    // How pictures become Entry's indices: its kind and the full-bright option.
    TImportRules ImportRulesOf(const TBspMipEntry& Entry) const;
    // Draws sub-mip SubMip in Image from the indices just written.
    void ShowWrittenSubMip(TSubMipImage* Image, const TBspMipEntry& Entry, int SubMip);
    // A picture into sub-mip 1 of a texture with a palette of its own, which gets a palette made
    // for the texture as the picture leaves it (its top left corner over the rest), all of sub-mip
    // 1 matched to it and sub-mips 2 to 4 made again.
    TPictureImport ImportWithNewPalette(const QImage& Picture, int32_t CopyWidth, int32_t CopyHeight,
                                        TBspMipEntry& Entry);
    // The bytes of the current texture an edit may change: its block, and its palette if it carries one.
    TBspMemLocation EditedBlock();

    std::unique_ptr<Ui::TfVornic> Form;
    QMenu* PopupMenu1 = nullptr;
    TFileDialog OpenBspFile;
    TFileDialog SaveBSP;
    TFileDialog SaveTextureFile;
    TFileDialog LoadTextureFile;
    std::unique_ptr<TPalette> GamePalette; // the palette of PaletteImage's picture
    // The palette of every texture of the open map that has none of its own: the game's until
    // the user picks another; and as a palette object (PaletteImage's for the game's).
    TTexturePalette MapPalette = GameTexturePalette();
    std::unique_ptr<TPalette> MapPaletteObject;
    // The pop-up menu's options after its commands.
    QAction* HighlightFullBrights1 = nullptr;
    QAction* FullBrightImports1 = nullptr;
    QAction* RemakeSubMips1 = nullptr;
    QAction* NewPaletteImports1 = nullptr; // for a texture with a palette of its own
    QAction* Palette1 = nullptr;
    QAction* GamePalette1 = nullptr;
    QLabel* PaletteLine = nullptr; // under everything: the palette the selected texture is drawn in
    TFileDialog OpenPaletteFile;
    QAction* Preview1 = nullptr;          // after the options: opens the preview window
    TTexturePreview* Preview = nullptr;   // made at its first opening
    QAction* Sheet1 = nullptr;            // after Preview: opens the texture sheet
    TTextureSheetWindow* Sheet = nullptr; // made at its first opening
    QAction* Rename1 = nullptr;           // the pop-up menu's last command
    QUndoStack* UndoStack = nullptr;
    // The keyboard's actions, which UpdateCommandStates enables.
    struct TKeyActions {
        QAction* Undo = nullptr;
        QAction* Redo = nullptr;
        QAction* Save = nullptr;
        QAction* SaveAs = nullptr;
        QAction* Copy = nullptr;
        QAction* Paste = nullptr;
        QAction* PreviousTexture = nullptr;
        QAction* NextTexture = nullptr;
        QAction* Rename = nullptr;
        QAction* Sheet = nullptr;
    } Keys;
    QString MapPath; // the file the open map was read from or last saved to

    std::unique_ptr<TBspFile> BspFile;
    TSubMipImage* PopupImage = nullptr;
    std::unique_ptr<TBspMipHeader> MipHeader;
    bool BspLoaded = false;
    // The sub-mips of the selected texture went on screen after the selection last changed, so
    // that they can be saved and copied.
    bool TextureShown = false;
    // What the clipboard held when the pop-up menu last opened: whether Paste has a picture.
    bool ClipboardHoldsPicture = true;
    // How often the texture was shown and the commands brought up to date: what one user action
    // costs, which the tests see.
    struct TRunCounts {
        int ShowMip = 0;
        int UpdateCommandStates = 0;
    } RunCounts;
};

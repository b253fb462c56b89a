// Undo and redo of every change the editing commands make to a texture's bytes.

#include "ui/Vornic.h"

#include "ui/TextureEditCommand.h"
#include "ui_Vornic.h"

#include <QUndoStack>

#include <algorithm>

TBspMemLocation TfVornic::EditedBlock() {
    TBspMemLocation Block;
    const TBspMipEntry& Entry = CurrentTexture(TTextureUse::Pixels);
    Entry.GiveMemLocation(Block);
    if (MipHeader->TexturesCarryPalettes()) {
        const TMipTexPalette Palette = MipHeader->OwnPalette(CurrentIndex());
        Block.Size = std::max(Block.Size, static_cast<int32_t>(Palette.Start + TMipTexPalette::Bytes));
    }
    return Block;
}

void TfVornic::EditTexture(const QString& Name, const std::function<void()>& Edit) {
    const int Texture = CurrentIndex();
    const TBspMemLocation Block = EditedBlock();
    const std::vector<uint8_t> Before(Block.Address, Block.Address + Block.Size);
    try {
        Edit();
    } catch (...) {
        RecordTextureEdit(Name, Texture, Block, Before);
        throw;
    }
    RecordTextureEdit(Name, Texture, Block, Before);
    if (UndoStack->isClean()) // no byte changed, so no step was kept
        UndoStack->resetClean();
}

void TfVornic::RecordTextureEdit(const QString& Name, int Texture, const TBspMemLocation& Block,
                                 const std::vector<uint8_t>& Before) {
    std::vector<TTextureEditCommand::TRun> Runs =
        TTextureEditCommand::RunsOfChange(Before.data(), Block.Address, Before.size());
    if (!Runs.empty())
        UndoStack->push(new TTextureEditCommand(Name, Texture, Block.Address, std::move(Runs)));
}

// The stack only writes the bytes back; the window follows afterwards, so that a texture that
// cannot be drawn leaves the stack's place right.
void TfVornic::ActionUndoExecute(QObject*) {
    if (!UndoStack->canUndo())
        return;
    const auto* Step = static_cast<const TTextureEditCommand*>(UndoStack->command(UndoStack->index() - 1));
    UndoStack->undo();
    ShowRestoredTexture(Step->Texture());
}

void TfVornic::ActionRedoExecute(QObject*) {
    if (!UndoStack->canRedo())
        return;
    const auto* Step = static_cast<const TTextureEditCommand*>(UndoStack->command(UndoStack->index()));
    UndoStack->redo();
    ShowRestoredTexture(Step->Texture());
}

void TfVornic::ShowRestoredTexture(int Texture) {
    ReadTextureHeaderAgain(Texture);
    SetSubMipTags(-1); // its bytes changed: every image is drawn again, and once only
    if (Texture != Form->TrackBar1->Position()) {
        Form->TrackBar1->SetPosition(Texture);
        TrackBar1Change(this);
    }
    btShowClick(this);
}

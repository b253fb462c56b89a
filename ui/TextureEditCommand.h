#pragma once

#include <QUndoCommand>

#include <cstddef>
#include <cstdint>
#include <vector>

// One edit of a texture's bytes in the open map's image, as a step of the undo stack. It keeps
// only the runs of bytes the edit changed, each as it was before and after, so the stack's memory
// grows with what was edited, not with the texture's size.
class TTextureEditCommand : public QUndoCommand {
public:
    struct TRun {
        size_t Offset = 0; // from the texture's first byte
        std::vector<uint8_t> Before;
        std::vector<uint8_t> After;
    };

    // The runs where After differs from Before, over Size bytes each; runs that nearly touch are
    // kept as one.
    static std::vector<TRun> RunsOfChange(const uint8_t* Before, const uint8_t* After, size_t Size);

    // The edit is made already: the first redo, which the stack runs when the command is pushed,
    // writes nothing.
    TTextureEditCommand(const QString& Text, int Texture, uint8_t* Block, std::vector<TRun> Runs);

    void undo() override;
    void redo() override;

    int Texture() const { return TextureIndex; }
    size_t KeptBytes() const;

private:
    int TextureIndex;
    uint8_t* Block; // the texture's first byte in the map's image, which outlives the stack's steps
    std::vector<TRun> Runs;
    bool Made = true;
};

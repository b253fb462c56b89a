#include "bsp/MapOpening.h"

#include "core/InputFile.h"

bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory, uint8_t*& Cursor) {
    Directory = TBspMipHeader(); // no entry may outlive the image it pointed into
    Cursor = File.GiveMemAdress("MipTexs");
    if (Cursor == nullptr)
        return false;
    TBspMemLocation Image;
    File.GiveMemLocation(Image);
    Directory.SetImageBounds(Image);
    Directory.ReadFromMemory(Cursor);
    return true;
}

bool ReadTextureDirectory(const TBspFile& File, TBspMipHeader& Directory) {
    uint8_t* Cursor = nullptr;
    return ReadTextureDirectory(File, Directory, Cursor);
}

bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory, uint8_t*& Cursor,
             bool& FileOpened) {
    TInputFile Input(FileName);
    FileOpened = true;
    Directory = TBspMipHeader();
    File.LoadFromOpenedFile(Input);
    return ReadTextureDirectory(File, Directory, Cursor);
}

bool OpenMap(TBspFile& File, const std::string& FileName, TBspMipHeader& Directory) {
    uint8_t* Cursor = nullptr;
    bool FileOpened = false;
    return OpenMap(File, FileName, Directory, Cursor, FileOpened);
}

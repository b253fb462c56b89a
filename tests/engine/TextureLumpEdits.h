#pragma once

#include "tests/support/MapBuilder.h"

#include <string>

// Changes to the texture lump of a map of fifteen lumps (version 29, BSP2, 2PSB), made in place, to
// break a real map on purpose. The engine groups animations by name alone, so renaming textures
// makes them.

// Slot's name, cut or zero-padded to its 16 bytes.
void RenameTexture(Bytes& Map, int Slot, const std::string& Name);
// Slot's width and height, with the sub-mip offsets of the size rule when both are above 0 (the
// texture then takes no more than before when it shrinks).
void ResizeTexture(Bytes& Map, int Slot, int32_t Width, int32_t Height);
// Slot's offset as -1: a texture the compiler did not embed.
void LeaveOutTexture(Bytes& Map, int Slot);
// The count at the head of the texture lump.
void SetTextureCount(Bytes& Map, int32_t Count);
// The texture lump's size in the header as 0: a map without textures.
void EmptyTextureLump(Bytes& Map);

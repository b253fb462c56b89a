#pragma once

// Whether this processor runs AVX2 code: the texel surveys (SubMipStaleness, CountFullBrights)
// then take 32 bytes at a time, else a plain loop's one.
bool Avx2Supported();

/*
 * Fixes the wording of the header and MIP errors in one place, so throwing code picks only the
 * case.
 */
#include "bsp/BspExceptions.h"

EBspDirException::EBspDirException() : EBspEntryException("Wrong BSP file version") {}

EBspMipEntryException EBspMipEntryException::NotValid() { return EBspMipEntryException("Not a valid MIP file."); }

EBspMipEntryException EBspMipEntryException::SizesDiffer() { return EBspMipEntryException("Mip sizes do not Match"); }

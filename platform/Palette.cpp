/*
 * Holds the palette's colours and builds their lookup table only when it is first asked for; later
 * calls return the same table.
 */
#include "platform/Palette.h"

#include "platform/NearestColorTable.h"

#include <utility>

TPalette::TPalette(QVector<QRgb> Colors) : Entries(std::move(Colors)), Nearest(std::make_shared<TSharedTable>()) {}

const TNearestColorTable& TPalette::NearestColors() const {
    if (!Nearest->Table)
        Nearest->Table = std::make_unique<const TNearestColorTable>(Entries);
    return *Nearest->Table;
}

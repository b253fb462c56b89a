/*
 * A lookup answers index 0 for any colour, and the constructor keeps nothing of its list.
 */
#include "platform/NearestColorTable.h"

TNearestColorTable::TNearestColorTable(const QVector<QRgb>&) {}

uint8_t TNearestColorTable::NearestIndex(QRgb) const { return 0; }

#pragma once

#include "tests/engine/StartMap.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

// Loads Source, which must load with the probe's lines among its messages, then Written: the
// engine must end and speak of Written exactly as of Source.
void ExpectLoadsAsItsSource(const std::string& Written, const std::string& Source);

// "Bsp2_RowName": the name of a test of a table over map kinds whose rows have a Name.
template <typename Row> std::string KindAndRowName(const testing::TestParamInfo<std::tuple<MapKind, Row>>& Info) {
    return KindName(std::get<0>(Info.param)) + "_" + std::get<1>(Info.param).Name;
}

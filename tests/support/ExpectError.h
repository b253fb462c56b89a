#pragma once

#include "bsp/BspExceptions.h"
#include "core/RunErrors.h"

#include <gtest/gtest.h>

#include <string>

// Runs Statement and expects it to raise ErrorType with exactly the message Text.
#define EXPECT_ERROR(Statement, ErrorType, Text)                                                                       \
    do {                                                                                                               \
        try {                                                                                                          \
            Statement;                                                                                                 \
            ADD_FAILURE() << "expected " #ErrorType " \"" << (Text) << "\", nothing was raised";                       \
        } catch (const ErrorType& Raised) {                                                                            \
            EXPECT_EQ(std::string(Raised.what()), std::string(Text));                                                  \
        }                                                                                                              \
    } while (false)

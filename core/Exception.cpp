/*
 * Takes the message by value and moves it into place.
 */
#include "core/Exception.h"

#include <utility>

Exception::Exception(std::string Message) : Text(std::move(Message)) {}

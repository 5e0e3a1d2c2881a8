/*
 * Throws a RuntimeException that carries the error number and the message.
 */
#include "platform/script/ScriptFail.h"

#include "platform/runtime/RuntimeException.h"

void ScriptFail(int32_t number, const std::string& message) {
    throw RuntimeException(number, message);
}
